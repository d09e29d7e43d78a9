// Shared windows: loaded once on first use, fresh after an unload.
#include <QCloseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/forms.h"

using namespace platform;

namespace {

// Counts what becomes of windows obtained through sharedForm when they are unloaded, closed or
// deleted. An unload takes the window out of its shared place at once, but the object lives until
// flushUnloadedForms runs, and the tests check the two stages apart. frmexemplo reports loads and
// destructions in these counters, while the frmordem windows note in g_asked who was asked to
// close, and in what order.
int g_loads = 0;
int g_destroyed = 0;

class frmexemplo : public Form {
public:
    frmexemplo() { setCaption("Design"); }
    ~frmexemplo() override { ++g_destroyed; }
    void Form_Load() override
    {
        ++g_loads;
        // Keeps the caption as the load step saw it: "Design" proves that the constructor had
        // already run.
        loadedCaption = caption();
    }
    bool Form_QueryUnload() override { return allowClose; }
    QString loadedCaption;
    bool allowClose = true;
};

class frmoutro : public Form {};

struct FormsTest : ::testing::Test {
    FormsTest() { g_loads = g_destroyed = 0; }
    ~FormsTest() override
    {
        // Shared windows outlive the test body, so one left loaded would break the next test's
        // first checks. Unloading comes first, as the flush only destroys what was unloaded.
        unloadAllForms();
        flushUnloadedForms();
    }
};

} // namespace

TEST_F(FormsTest, FirstUseLoadsOnceAndUnloadGivesAFreshWindow)
{
    EXPECT_FALSE(isFormLoaded<frmexemplo>());
    frmexemplo &first = sharedForm<frmexemplo>();
    EXPECT_TRUE(isFormLoaded<frmexemplo>());
    EXPECT_EQ(&sharedForm<frmexemplo>(), &first);
    EXPECT_EQ(g_loads, 1);
    EXPECT_EQ(first.loadedCaption, "Design") << "the load step runs after construction";
    EXPECT_TRUE(first.isWindow());

    // Changed so that the second window's caption, "Design" again, shows that nothing was carried
    // over.
    first.setCaption("Editar");
    first.show();
    QSignalSpy unloaded(&first, &Form::unloaded);
    first.unload();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_TRUE(first.isUnloaded());
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(isFormLoaded<frmexemplo>());
    EXPECT_EQ(g_destroyed, 0) << "destroyed only once control is back in the loop";
    first.unload(); // twice: nothing more
    EXPECT_EQ(unloaded.count(), 1);

    // From here on the reference first dangles; until now the unloaded window could still be read.
    flushUnloadedForms();
    EXPECT_EQ(g_destroyed, 1);
    frmexemplo &second = sharedForm<frmexemplo>();
    EXPECT_EQ(g_loads, 2);
    EXPECT_EQ(second.caption(), "Design");
}

TEST_F(FormsTest, CloseBoxUnloadsUnlessTheWindowKeepsItself)
{
    frmexemplo &f = sharedForm<frmexemplo>();
    f.show();
    f.allowClose = false;
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(isFormLoaded<frmexemplo>());
    EXPECT_TRUE(f.isVisible());

    f.allowClose = true;
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(isFormLoaded<frmexemplo>());
    flushUnloadedForms();
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(FormsTest, UnloadAllUnloadsEveryWindowAndDeleteIsSafe)
{
    sharedForm<frmexemplo>().show();
    sharedForm<frmoutro>();
    unloadAllForms();
    EXPECT_FALSE(isFormLoaded<frmexemplo>());
    EXPECT_FALSE(isFormLoaded<frmoutro>());
    flushUnloadedForms();
    // Only frmexemplo counts its destruction, so two unloaded windows make one here.
    EXPECT_EQ(g_destroyed, 1);

    // Destroyed without an unload (a parent took it down): the shared place
    // lets go and the next use loads anew.
    delete &sharedForm<frmexemplo>();
    EXPECT_FALSE(isFormLoaded<frmexemplo>());
    sharedForm<frmexemplo>();
    // One load at the start of the test, one for the window just deleted, one for the use after
    // it.
    EXPECT_EQ(g_loads, 3);
}

namespace {

std::vector<QString> g_asked;

// sharedForm keeps one window per type, so each N makes a separate window.
template <int N>
class frmordem : public Form {
public:
    bool Form_QueryUnload() override
    {
        g_asked.push_back(QString::number(N));
        return !refuse;
    }
    bool refuse = false;
};

} // namespace

TEST_F(FormsTest, UnloadOthersGoesNewestFirstAndStopsAtARefusal)
{
    // The fixture resets only the two counters, not this list.
    g_asked.clear();
    sharedForm<frmordem<1>>();
    sharedForm<frmordem<2>>().refuse = true;
    frmexemplo &keep = sharedForm<frmexemplo>(); // the one that asks
    sharedForm<frmordem<3>>();
    sharedForm<frmordem<4>>();

    EXPECT_FALSE(unloadOtherForms(&keep));
    // Loaded in the order 1, 2, keep, 3, 4: 4 and 3 go, keep is passed over without being asked,
    // and 2 refuses, so 1 is never asked.
    EXPECT_EQ(g_asked, (std::vector<QString>{"4", "3", "2"}));
    EXPECT_FALSE(isFormLoaded<frmordem<4>>());
    EXPECT_FALSE(isFormLoaded<frmordem<3>>());
    EXPECT_TRUE(isFormLoaded<frmordem<2>>()) << "it refused";
    EXPECT_TRUE(isFormLoaded<frmordem<1>>()) << "not reached";
    EXPECT_TRUE(isFormLoaded<frmexemplo>());

    g_asked.clear();
    sharedForm<frmordem<2>>().refuse = false;
    EXPECT_TRUE(unloadOtherForms(&keep));
    EXPECT_EQ(g_asked, (std::vector<QString>{"2", "1"}));
    EXPECT_FALSE(isFormLoaded<frmordem<1>>());
    EXPECT_TRUE(isFormLoaded<frmexemplo>());
}
