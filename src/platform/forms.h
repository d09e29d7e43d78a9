#pragma once
// Single shared windows: each window of the system exists once and is
// addressed by name. Its first use loads it (construction, then its load
// step); unloading destroys it, so the next use starts from its design
// state.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &c) { setWindowTitle(c); }

    // The window's load step; runs once, right after construction.
    virtual void Form_Load() {}

    // Hides the window and drops it from the shared place; it is destroyed
    // once control returns to the event loop, so a handler of its own may
    // call this safely. The next use of the window loads a new one.
    void unload();
    bool isUnloaded() const { return m_unloaded; }

    // Runs when the window is closed by its close box; the default unloads.
    // Return false to keep the window.
    virtual bool Form_QueryUnload() { return true; }

    // What Escape does in this window when no control of it takes the key
    // (a window with a cancel button: that button). None by default.
    void setEscapeAction(std::function<void()> action) { m_escape = std::move(action); }

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::function<void()> m_escape;
    template <class T> friend T &sharedForm();
    std::function<void()> m_detach;
    bool m_unloaded = false;
};

template <class T>
QPointer<T> &sharedFormSlot()
{
    static QPointer<T> slot;
    return slot;
}

void registerLoadedForm(Form *f);

// The shared instance of window T, loaded on first use.
template <class T>
T &sharedForm()
{
    QPointer<T> &slot = sharedFormSlot<T>();
    if (!slot) {
        T *f = new T();
        slot = f;
        f->m_detach = [] { sharedFormSlot<T>() = nullptr; };
        registerLoadedForm(f);
        f->Form_Load();
    }
    return *slot;
}

template <class T>
bool isFormLoaded()
{
    return !sharedFormSlot<T>().isNull();
}

// Unloads every loaded shared window (end of the program, end of a test).
void unloadAllForms();
// Closes every loaded shared window but `except`, the most recently loaded
// first, each asked first as its close box would ask it; stops at the first
// that refuses and returns false.
bool unloadOtherForms(Form *except);
// Deletes the windows unloaded so far at once (tests, which run no loop).
void flushUnloadedForms();

} // namespace platform
