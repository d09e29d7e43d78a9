// Twips, Windows key codes, fonts, pictures, the progress bar and the mouse
// pointer.
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/keycodes.h"
#include "platform/mousepointer.h"
#include "platform/picture.h"
#include "platform/progressbar.h"
#include "platform/twips.h"
#include "platform/windowplacement.h"

using namespace platform;

// Checks the platform helpers one by one against fixed expected values. The conversion and key
// tables are walked in a loop that prints the failing case, so one bad row does not hide the rest.
// Key events are built by hand and passed straight to the functions, with no window or focus
// involved. Pictures go through real files in a temporary folder. The override cursor belongs to
// the whole application, so the pointer test starts by asserting that none is set and ends with
// none left behind.
TEST(Twips, FifteenTwipsToThePixelAt96Dpi)
{
    // Every pixel figure below rests on this ratio (1440 twips to the inch / 96 dots = 15), so the
    // test stops here if the screen runs at another dpi.
    ASSERT_EQ(twipsPerPixelX(), 15) << "offscreen screens run at 96 dpi";
    EXPECT_EQ(twipsPerPixelY(), 15);
    EXPECT_EQ(twipsToPixelsX(13260), 884);
    EXPECT_EQ(twipsToPixelsY(9720), 648);
    EXPECT_EQ(twipsToPixelsX(7), 0);
    EXPECT_EQ(twipsToPixelsX(8), 1); // rounds to the nearest pixel
    EXPECT_EQ(pixelsToTwipsX(884), 13260);
    EXPECT_EQ(pixelsToTwipsY(-2), -30);
    // Position and size are each divided by 15: 720 gives 48, 13215 gives 881 and 8415 gives 561.
    EXPECT_EQ(twipsRect(0, 720, 13215, 8415), QRect(0, 48, 881, 561));
}

TEST(Twips, PlacesInParentCoordinatesAndSizesTheClientArea)
{
    QWidget top;
    auto *child = new QWidget(&top);
    // The top of 80 twips is 5.33 pixels and lands on 5; the other three divide evenly (1920 / 15
    // = 128, 1935 / 15 = 129, 315 / 15 = 21).
    placeTwips(child, 1920, 80, 1935, 315);
    EXPECT_EQ(child->geometry(), QRect(128, 5, 129, 21));
    resizeClientTwips(&top, 8685, 8190);
    EXPECT_EQ(top.size(), QSize(579, 546));
}

// One row of the table: the key and modifiers as Qt reports them, and the Windows code expected
// for them. A code of 0 means the key has none.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

TEST(KeyCodes, WindowsVirtualKeyCodes)
{
    // The modifiers are part of the input because Qt gives the keypad and the main block the same
    // key value: Key_9 is 57 alone but 105 with KeypadModifier, and Key_Minus is 189 or 109. Qt
    // also reports Shift+Tab as a key of its own, Key_Backtab, which has to come back to Tab's 9.
    const KeyCase cases[] = {
        {Qt::Key_Backspace, {}, 8},       {Qt::Key_Tab, {}, 9},
        {Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {Qt::Key_Return, {}, 13},         {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Shift, {}, 16},          {Qt::Key_Control, {}, 17},
        {Qt::Key_Alt, {}, 18},            {Qt::Key_Pause, {}, 19},
        {Qt::Key_CapsLock, {}, 20},       {Qt::Key_Escape, {}, 27},
        {Qt::Key_Space, {}, 32},          {Qt::Key_PageUp, {}, 33},
        {Qt::Key_PageDown, {}, 34},       {Qt::Key_End, {}, 35},
        {Qt::Key_Home, {}, 36},           {Qt::Key_Left, {}, 37},
        {Qt::Key_Up, {}, 38},             {Qt::Key_Right, {}, 39},
        {Qt::Key_Down, {}, 40},           {Qt::Key_Print, {}, 44},
        {Qt::Key_Insert, {}, 45},         {Qt::Key_Delete, {}, 46},
        {Qt::Key_0, {}, 48},              {Qt::Key_9, {}, 57},
        {Qt::Key_A, {}, 65},              {Qt::Key_R, Qt::ShiftModifier, 82},
        {Qt::Key_Z, {}, 90},
        {Qt::Key_0, Qt::KeypadModifier, 96}, {Qt::Key_9, Qt::KeypadModifier, 105},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
        {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_Slash, Qt::KeypadModifier, 111},
        {Qt::Key_Home, Qt::KeypadModifier, 36}, // keypad navigation keys stay themselves
        {Qt::Key_F1, {}, 112},            {Qt::Key_F12, {}, 123},
        {Qt::Key_F24, {}, 135},
        {Qt::Key_Semicolon, {}, 186},     {Qt::Key_Equal, {}, 187},
        {Qt::Key_Comma, {}, 188},         {Qt::Key_Minus, {}, 189},
        {Qt::Key_Period, {}, 190},        {Qt::Key_Slash, {}, 191},
        {Qt::Key_QuoteLeft, {}, 192},     {Qt::Key_BracketLeft, {}, 219},
        {Qt::Key_Backslash, {}, 220},     {Qt::Key_BracketRight, {}, 221},
        {Qt::Key_Apostrophe, {}, 222},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49}, // shifted digit: its digit key
        {Qt::Key_Ccedilla, {}, 186},
        {Qt::Key_Aacute, {}, 0},          // no key code of its own: "goes on"
        {Qt::Key_unknown, {}, 0},
    };
    for (const KeyCase &c : cases) {
        QKeyEvent e(QEvent::KeyRelease, c.qtKey, c.modifiers);
        // The key is printed in hex, the form in which Qt's own key list gives its values.
        EXPECT_EQ(windowsKeyCode(&e), c.code) << "Qt key 0x" << std::hex << c.qtKey;
    }
}

TEST(KeyCodes, ShiftState)
{
    // Each modifier is one bit and the bits add up: Shift 1 + Control 2 + Alt 4 = 7. The keypad
    // flag is no shift key and must add nothing.
    const std::pair<Qt::KeyboardModifiers, int> cases[] = {
        {{}, 0},
        {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::AltModifier, 4},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7},
        {Qt::KeypadModifier, 0},
    };
    for (const auto &[mods, state] : cases) {
        QKeyEvent e(QEvent::KeyRelease, Qt::Key_A, mods);
        EXPECT_EQ(windowsShiftState(&e), state);
    }
}

// Needs the Liberation and DejaVu fonts installed, since the faces are looked up in the system's
// font database.
TEST(Fonts, WindowsFacesResolveToFacesThatExistHere)
{
    const std::pair<const char *, const char *> cases[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Verdana", "DejaVu Sans"},
        {"Arial Black", "DejaVu Sans"},        {"Tahoma", "DejaVu Sans"},
    };
    for (const auto &[face, expected] : cases) {
        // QFontInfo tells which face was really matched, while QFont::family() would only repeat
        // the name asked for.
        const QFontInfo info(designFont(QString::fromLatin1(face), 8.25));
        EXPECT_TRUE(info.family().startsWith(QLatin1String(expected)))
            << face << " -> " << info.family().toStdString();
    }
    const QFont f = designFont("MS Sans Serif", 9.75, true, true);
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.75);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.underline());
    // No bold is asked for here, yet the face standing in for Arial Black must come out at least
    // bold, or the text would lose its heavy look.
    EXPECT_GE(QFontInfo(designFont("Arial Black", 8.25)).weight(), int(QFont::Bold));
}

TEST(Picture, LoadsPicturesAndNamesWhatIsMissingOrBroken)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("foto.png");
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(good));
    EXPECT_EQ(loadPicture(good).size(), QSize(8, 6));

    const QString broken = dir.filePath("foto.jpg");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    // Four ways to fail, all with the same message: a file whose bytes are no picture, a file that
    // is not there, a folder, and an empty path, for which the message ends right after the colon.
    for (const QString &path : {broken, dir.filePath("none.bmp"), dir.path(), QString()}) {
        try {
            loadPicture(path);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining paths are still tried.
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.description(),
                      QStringLiteral("Arquivo de imagem inválido ou inexistente: ") + path);
        }
    }
}

TEST(Picture, EveryProgramPictureHasPixels)
{
    for (const char *name : {"contact", "note", "password", "phone", "appointment", "label",
                             "donate", "manual", "ok", "cancel", "people", "nophoto", "dexlo",
                             "something-else"}) {
        const QIcon icon = programIcon(QString::fromLatin1(name));
        // An icon without any picture returns a null pixmap, so a name that leads to nothing fails
        // here and is printed.
        EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << name;
    }
}

TEST(ProgressBar, KeepsTheFractionAndAnnouncesEveryWrite)
{
    ProgressBar bar;
    std::vector<double> seen;
    QObject::connect(&bar, &ProgressBar::valueSet, [&](double v) { seen.push_back(v); });
    bar.setValue(33.3333);
    EXPECT_DOUBLE_EQ(bar.value(), 33.3333);
    // The base class holds whole numbers only, so the bar scales by 1000: 33.3333 becomes 33333.
    // The exact fraction has to be kept apart from it, which is why the two value() calls differ.
    EXPECT_EQ(bar.QProgressBar::value(), 33333);
    bar.setValue(33.3333);
    // QProgressBar ignores a value outside its range, so passing 250 on unclamped would leave the
    // bar at a third instead of full.
    bar.setValue(250); // shown full, kept as written
    EXPECT_DOUBLE_EQ(bar.value(), 250);
    EXPECT_EQ(bar.QProgressBar::value(), bar.maximum());
    // Three writes give three signals, although the second repeats the first. QProgressBar's own
    // valueChanged stays silent when the value is the same.
    EXPECT_EQ(seen, (std::vector<double>{33.3333, 33.3333, 250}));
}

TEST(MousePointer, DefaultTakesOffExactlyTheHourglassPutOn)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    setMousePointer(MousePointer::Hourglass);
    // Qt stacks override cursors and each restore takes off just one. If this second call left
    // another on the stack, the single Default below would still show the hourglass.
    setMousePointer(MousePointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    setMousePointer(MousePointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(mousePointer(), MousePointer::Default);
    setMousePointer(MousePointer::Default); // nothing left to take off
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WindowPlacement, TopMostKeepsPlaceSizeAndVisibility)
{
    QWidget window;
    window.setGeometry(100, 120, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Recorded only once the window is exposed, so that its first placement on screen is not
    // mistaken for a move made by setTopMost.
    const QRect before = window.geometry();
    // Changing the flags of a visible window makes Qt hide it, hence the checks on visibility and
    // geometry after each switch.
    setTopMost(&window, true);
    EXPECT_TRUE(isTopMost(&window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);
    setTopMost(&window, false);
    EXPECT_FALSE(isTopMost(&window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);

    QWidget hidden;
    setTopMost(&hidden, true);
    EXPECT_TRUE(isTopMost(&hidden));
    EXPECT_FALSE(hidden.isVisible()) << "a hidden window is not shown by it";
    setTopMost(nullptr, true); // silent
}
