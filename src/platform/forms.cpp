#include "platform/forms.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <vector>

namespace platform {

namespace {

std::vector<QPointer<Form>> &loadedForms()
{
    static std::vector<QPointer<Form>> forms;
    return forms;
}

void dropDeadEntries()
{
    auto &forms = loadedForms();
    std::erase_if(forms, [](const QPointer<Form> &f) { return f.isNull() || f->isUnloaded(); });
}

} // namespace

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window) {}

Form::~Form()
{
    // Destroyed without an unload (end of the program): the shared place
    // must not keep pointing here. QPointer clears itself, but the detach
    // also runs for any slot kept by other means.
    if (!m_unloaded && m_detach) {
        auto detach = std::move(m_detach);
        detach();
    }
}

void Form::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    hide();
    if (m_detach) {
        auto detach = std::move(m_detach);
        m_detach = nullptr;
        detach();
    }
    emit unloaded();
    deleteLater();
}

void Form::closeEvent(QCloseEvent *e)
{
    if (m_unloaded) {
        e->accept();
        return;
    }
    if (Form_QueryUnload()) {
        e->accept();
        unload();
    } else {
        e->ignore();
    }
}

void Form::keyPressEvent(QKeyEvent *e)
{
    if (m_escape && !m_unloaded && e->key() == Qt::Key_Escape
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        auto action = m_escape; // it may unload this window
        action();
        return;
    }
    QWidget::keyPressEvent(e);
}

void registerLoadedForm(Form *f)
{
    if (!f)
        return;
    dropDeadEntries();
    loadedForms().emplace_back(f);
}

void unloadAllForms()
{
    // Unloading one window may load or unload others; work on a copy.
    std::vector<QPointer<Form>> forms = loadedForms();
    loadedForms().clear();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (*it && !(*it)->isUnloaded())
            (*it)->unload();
    dropDeadEntries();
}

bool unloadOtherForms(Form *except)
{
    // A closing step may load or unload other windows; work on a copy.
    const std::vector<QPointer<Form>> forms = loadedForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        Form *f = *it;
        if (!f || f == except || f->isUnloaded())
            continue;
        if (!f->Form_QueryUnload())
            return false;
        f->unload();
    }
    dropDeadEntries();
    return true;
}

void flushUnloadedForms()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dropDeadEntries();
}

} // namespace platform
