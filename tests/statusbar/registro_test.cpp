// Registration in the per-user component registry, making the control by
// class identifier and by programmatic identifier, the unload check, the
// version record, and a host that cannot find or load the library.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/components/font.h"
#include "platform/components/registry.h"
#include "platform/settings.h"
#include "statusbar_apoio.h"
#include "support/componentfolder.h"

namespace {

using namespace statusbar_testing;
using testing_support::PastaDeComponentes;

// Registers, finds, makes and unregisters the control through the per-user registry and the loaded
// library itself. The registry is state that outlives a test, so TearDown unregisters the class
// whenever the library can be loaded, also when an assertion ended the test early. Lookup has two
// routes, the registered path and the folder components are looked up in, and tests close off one
// of them to prove the other. The unload check is tied to live objects, so the references held in
// each scope decide its answer. The text forms of a Guid are checked apart, without the fixture.
class BarraRegistro : public BarraHospedada {
protected:
    void TearDown() override
    {
        if (auto lib = biblioteca())
            lib->unregisterServer();
    }
};

TEST_F(BarraRegistro, RegistroVersao)
{
    auto lib = biblioteca();
    ASSERT_TRUE(lib);
    const VersionRecord *v = lib->versionRecord();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->selfRegistering);
    EXPECT_STREQ(v->productName, "xp");
    EXPECT_STREQ(v->fileVersion, "1.00");
    EXPECT_STREQ(v->productVersion, "1.00");
    EXPECT_STREQ(v->internalName, "Footrail");
    EXPECT_STREQ(v->originalFileName, "Footrail.ocx");
}

TEST_F(BarraRegistro, RegistrarCriarPorClasseEPorNomeEDesregistrar)
{
    const QString caminho = QFileInfo(arquivoDaBiblioteca()).canonicalFilePath();
    ASSERT_FALSE(caminho.isEmpty());
    QString erro;
    ASSERT_EQ(registerServer(caminho, &erro), kOk) << erro.toStdString();

    // The registry sits beside the settings, readable by its owner only.
    const QFileInfo reg(registryFile());
    ASSERT_TRUE(reg.isFile());
    EXPECT_EQ(reg.absolutePath(), QDir(platform::settingsFolder()).filePath("Dexlo"));
    // Qt also reports the current user's own rights in the User bits. They are masked out, and
    // what is left must be read and write for the owner and nothing for group or others.
    EXPECT_EQ(QFile::permissions(reg.filePath()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    auto c = findClass(footrail::kClassId);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->server, caminho);
    EXPECT_EQ(c->progId, "xp.TesselXpSB");
    EXPECT_EQ(c->className, "TesselXpSB");
    EXPECT_EQ(c->typeLibrary, footrail::kTypeLibraryId);
    EXPECT_EQ(classFromProgId("xp.TesselXpSB"), footrail::kClassId);
    EXPECT_EQ(classFromProgId("XP.TESSELXPSB"), footrail::kClassId);
    auto t = findTypeLibrary(footrail::kTypeLibraryId);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "xp");
    EXPECT_EQ(t->version, "1.0");
    EXPECT_EQ(t->helpString, "xp");
    EXPECT_EQ(t->path, caminho);

    {
        // Nothing beside the executable: only the registry can find it.
        QTemporaryDir vazia;
        PastaDeComponentes pasta(vazia.path());
        // One reference has the class identifier and no programmatic identifier, the other just
        // the programmatic one, so each goes through its own search in the registry.
        const ClassReference porClasse{footrail::kClassId, {}, QStringLiteral("Footrail")};
        const ClassReference porNome{{}, QStringLiteral("xp.TesselXpSB"), {}};
        for (const ClassReference &ref : {porClasse, porNome}) {
            ComPtr<Control> ctl;
            ASSERT_EQ(createInstance(ref, Control::IID, ctl.put(), &erro), kOk) << erro.toStdString();
            ASSERT_TRUE(ctl);
            ASSERT_TRUE(ctl->window());
            ctl->close();
        }

        ASSERT_EQ(unregisterServer(caminho, &erro), kOk) << erro.toStdString();
        EXPECT_FALSE(findClass(footrail::kClassId));
        EXPECT_FALSE(classFromProgId("xp.TesselXpSB"));
        EXPECT_FALSE(findTypeLibrary(footrail::kTypeLibraryId));
        ComPtr<Unknown> nada;
        // The lookup still points at the empty folder, so after unregistering neither reference
        // can fall back on a file beside the executable.
        EXPECT_EQ(createInstance(porNome, Unknown::IID, nada.put()), kNotRegistered);
        EXPECT_FALSE(succeeded(createInstance(porClasse, Unknown::IID, nada.put())));
        EXPECT_FALSE(nada);
    }
}

TEST_F(BarraRegistro, ArquivoRegistradoSumiuProcuraAoLadoDoExecutavel)
{
    // The path names a file that does not exist, so success below shows that a stale entry does
    // not end the search.
    ClassRegistration velho{footrail::kClassId, "TesselXpSB", "xp.TesselXpSB", "/nao/existe/libFootrail.so", {}, "1.0"};
    ASSERT_EQ(registerClass(velho), kOk);
    ComPtr<Control> ctl;
    QString erro;
    EXPECT_EQ(createInstance(referencia(), Control::IID, ctl.put(), &erro), kOk) << erro.toStdString();
    ASSERT_TRUE(ctl);
    ctl->close();
}

TEST_F(BarraRegistro, PodeDescarregarSoSemObjetoVivo)
{
    auto lib = biblioteca();
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->canUnloadNow(), kOk);
    // Declared outside the block so that the font outlives the control that handed it out.
    Variant fonte;
    {
        auto h = criar();
        ASSERT_TRUE(h);
        EXPECT_EQ(lib->canUnloadNow(), kFalse) << "a control lives";
        ASSERT_EQ(h->get("Font", fonte), kOk);
    }
    EXPECT_EQ(lib->canUnloadNow(), kFalse) << "the host still holds the control's font";
    fonte = Variant();
    EXPECT_EQ(lib->canUnloadNow(), kOk);

    ComPtr<ClassFactory> fabrica;
    ASSERT_EQ(lib->getClassObject(footrail::kClassId, ClassFactory::IID, fabrica.put()), kOk);
    ASSERT_EQ(fabrica->lockServer(true), kOk);
    EXPECT_EQ(lib->canUnloadNow(), kFalse) << "locked";
    ASSERT_EQ(fabrica->lockServer(false), kOk);
    // The factory is still held here, so a reference to it does not keep the library loaded; a
    // lock does.
    EXPECT_EQ(lib->canUnloadNow(), kOk);

    ComPtr<Unknown> obj;
    // A non-null outer object asks for aggregation, which is refused. In the second call the
    // control has no Font interface to give, so whatever was made for it must be released again
    // within the call.
    EXPECT_EQ(fabrica->createInstance(fabrica.get(), Unknown::IID, obj.put()), kNoAggregation);
    EXPECT_EQ(fabrica->createInstance(nullptr, Font::IID, obj.put()), kNoInterface);
    EXPECT_FALSE(obj);
    EXPECT_EQ(lib->canUnloadNow(), kOk) << "a refused object is gone at once";

    const Guid outra{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    ComPtr<ClassFactory> nenhuma;
    EXPECT_EQ(lib->getClassObject(outra, ClassFactory::IID, nenhuma.put()), kClassNotAvailable);
    EXPECT_FALSE(nenhuma);
}

TEST_F(BarraRegistro, SemBibliotecaNadaQuebra)
{
    QTemporaryDir pasta;
    // Neither a file nor a library: missing, and a file that is no library.
    {
        PastaDeComponentes p(pasta.path());
        QString erro;
        ControlDesign d{"TesselXpSB1", referencia(), {}, false};
        EXPECT_FALSE(HostedControl::create(d, &host, &erro));
        EXPECT_FALSE(erro.isEmpty());

        QFile falso(QDir(pasta.path()).filePath("libFootrail.so"));
        ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
        falso.write("isto nao e uma biblioteca");
        falso.close();
        // Emptied so that a message left by the missing-file case cannot pass for the second one.
        erro.clear();
        EXPECT_FALSE(HostedControl::create(d, &host, &erro));
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_FALSE(succeeded(registerServer(falso.fileName(), &erro)));
    }
    // A failed creation must leave no half-made child in the host window.
    EXPECT_TRUE(host.findChildren<QWidget *>().isEmpty());
}

TEST(GuidTexto, IdaEVolta)
{
    const Guid g = footrail::kClassId;
    EXPECT_EQ(toString(g), "{5156390E-5F69-4339-AFFA-2A9CBD828A52}");
    EXPECT_EQ(parseGuid(toString(g)), g);
    // Braces are optional and letter case does not matter when reading, while toString gives
    // braces and capitals.
    EXPECT_EQ(parseGuid("5156390e-5f69-4339-affa-2a9cbd828a52"), g);
    // The malformed texts are an empty one, one without its closing brace, one with a blank and no
    // hyphens, and one ending in G, which is no hexadecimal digit.
    for (const char *mau : {"", "{5156390E-5F69-4339-AFFA-2A9CBD828A52", "5156390E5F6943 39AFFA2A9CBD828A52",
                            "{5156390E-5F69-4339-AFFA-2A9CBD828A5G}"})
        EXPECT_FALSE(parseGuid(mau)) << mau;
}

} // namespace
