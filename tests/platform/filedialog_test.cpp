// The file dialog as the program shows it: Qt's texts in Portuguese
// whatever the desktop's language, each filter's description exactly as
// written, and no question of its own before a file is replaced.
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "platform/realservices.h"
#include "platform/translations.h"

using namespace platform;

namespace {

// Builds dialogs with makeFileDialog and reads the child widgets and the file model inside them,
// so nobody has to operate a dialog. buttonTexts and filterTexts gather what the buttons and the
// filter box show. The test of Portuguese texts installs the translations before it builds
// anything; the filter and overwrite tests do without them. Temporary folders supply the files to
// be listed or saved over, and the overwrite test calls accept itself while a timer watches for a
// message box.
QStringList buttonTexts(const QFileDialog &d)
{
    QStringList t;
    for (const QPushButton *b : d.findChild<QDialogButtonBox *>()->findChildren<QPushButton *>())
        t << b->text();
    return t;
}

QStringList filterTexts(const QFileDialog &d)
{
    const auto *combo = d.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QStringList t;
    // The null test sits in the loop condition, so a dialog without the combo gives an empty list
    // and a failed comparison instead of a crash.
    for (int i = 0; combo && i < combo->count(); ++i)
        t << combo->itemText(i);
    return t;
}

} // namespace

// Run again by CTest under LANG=C and LANG=pt_BR.UTF-8.
TEST(FileDialogTexts, QtsOwnTextsArePortuguese)
{
    SCOPED_TRACE("LANG=" + qEnvironmentVariable("LANG").toStdString() + ", system locale "
                 + QLocale::system().name().toStdString());
    // Fatal, because the texts below depend on it; the message names the translations folder.
    ASSERT_TRUE(installTranslations()) << translationsFolder().toStdString();

    // The last value chooses the mode: true here gives a save dialog with "&Salvar", false further
    // down an open dialog with "&Abrir".
    auto save = makeFileDialog(nullptr, {"Salvar relatório em html", "Arquivos HTML(*.html)|*.html", {}, true});
    EXPECT_EQ(save->windowTitle(), "Salvar relatório em html");
    EXPECT_EQ(buttonTexts(*save), (QStringList{"&Salvar", "Cancelar"}));
    EXPECT_EQ(save->findChild<QLabel *>("fileNameLabel")->text(), "&Nome do arquivo:");
    EXPECT_EQ(save->findChild<QLabel *>("fileTypeLabel")->text(), "Arquivos do tipo:");
    EXPECT_EQ(save->findChild<QLabel *>("lookInLabel")->text(), "Procurar em:");
    const auto *tree = save->findChild<QTreeView *>("treeView");
    ASSERT_NE(tree, nullptr);
    QStringList columns;
    for (int i = 0; i < tree->model()->columnCount(tree->rootIndex()); ++i)
        columns << tree->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(columns, (QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}));

    // Sizes and dates of the list in Portuguese too.
    QTemporaryDir files;
    {
        // 1270 / 1024 is about 1.24, hence "1,24 KiB" below, with a decimal comma. The inner block
        // closes the file, so its bytes are written before the dialog lists the folder.
        QFile f(files.filePath("a.html"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1270, 'x'));
    }
    save->setDirectory(files.path());
    const auto *model = tree->model();
    QModelIndex row;
    // The file system model fills in the background and needs the event loop to deliver its rows:
    // up to 200 waits of 10 ms, about two seconds. The root index is read anew each time, as the
    // folder has just changed.
    for (int i = 0; i < 200 && !row.isValid(); ++i) {
        QTest::qWait(10);
        const QModelIndex root = tree->rootIndex();
        if (model->rowCount(root) > 0)
            row = model->index(0, 0, root);
    }
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(row.siblingAtColumn(1).data().toString(), "1,24 KiB");
    // The expected text names its locale outright, so a wrong default locale cannot spoil both
    // sides alike. The test for '/' does not lean on QLocale's formatting at all.
    EXPECT_EQ(row.siblingAtColumn(3).data().toString(),
              QLocale(QLocale::Portuguese, QLocale::Brazil)
                  .toString(QFileInfo(files.filePath("a.html")).lastModified(), QLocale::ShortFormat));
    EXPECT_TRUE(row.siblingAtColumn(3).data().toString().contains('/'));

    auto open = makeFileDialog(nullptr, {"Carregar imagem do contato", "Arquivos de imagens|*.bmp;*.jpg;*.gif", {}, false});
    EXPECT_EQ(buttonTexts(*open), (QStringList{"&Abrir", "Cancelar"}));

    // Texts the translation lacks are ours; dates and kinds in Portuguese.
    QTemporaryDir dir;
    QAbstractFileIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(dir.path())), "Pasta");
    // QLocale() is the default locale, so this checks the program-wide setting and not only the
    // dialog's texts.
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 26), "d 'de' MMMM"), "26 de dezembro");

    // Qt's standard buttons elsewhere too.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Cancelar");
}

TEST(FileDialog, FiltersShowTheirDescriptionExactlyAndStillFilter)
{
    // Descriptions and patterns alternate between bars, and semicolons part the patterns of one
    // filter. Qt's own filter syntax takes patterns from parentheses, which makes "Cópia (dados)"
    // the telling case: its text must stay whole while the model filters by *.bak.
    const struct {
        const char *filter;
        QStringList shown;
        QStringList patterns; // of the first filter
    } cases[] = {
        {"Arquivos HTML(*.html)|*.html", {"Arquivos HTML(*.html)"}, {"*.html"}},
        {"Arquivos de Texto(*.txt)|*.txt", {"Arquivos de Texto(*.txt)"}, {"*.txt"}},
        {"Arquivos de imagens|*.bmp;*.jpg;*.gif", {"Arquivos de imagens"}, {"*.bmp", "*.jpg", "*.gif"}},
        {"Cópia (dados)|*.bak|Todos os arquivos (*.*)|*.*",
         {"Cópia (dados)", "Todos os arquivos (*.*)"}, {"*.bak"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        auto d = makeFileDialog(nullptr, {"T", QString::fromUtf8(c.filter), {}, true});
        EXPECT_EQ(filterTexts(*d), c.shown);
        const auto *model = d->findChild<QFileSystemModel *>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->nameFilters(), c.patterns);
    }
}

TEST(FileDialog, SaveOverAnExistingFileAsksNothing)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("lista.html");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("velho");
    }
    auto d = makeFileDialog(nullptr, {"Salvar", "Arquivos HTML(*.html)|*.html", {}, true});
    EXPECT_TRUE(d->testOption(QFileDialog::DontConfirmOverwrite));
    d->setDirectory(dir.path());
    d->selectFile(existing);
    // A question would run modally inside accept(): note and dismiss it.
    QStringList asked;
    // Timers still fire in the nested event loop of a modal box, so rejecting it there lets
    // accept() return; otherwise an unexpected question would hang the test.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked << box->text();
            box->reject();
        }
    });
    watch.start(20);
    // open() returns at once, where exec() would block before accept could be called.
    d->open();
    // accept is protected in QFileDialog, so it is called by name; the direct connection makes it
    // finish before the timer stops and the result is read.
    QMetaObject::invokeMethod(d.get(), "accept", Qt::DirectConnection);
    watch.stop();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(" | ").toStdString();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->selectedFiles(), QStringList{existing});
}
