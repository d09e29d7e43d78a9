// Saving and loading the host's stored properties: the ten keys in order,
// only what differs from its default, read back in any letter case.
#include <QLabel>

#include "platform/components/font.h"
#include "statusbar_apoio.h"

namespace {

using namespace statusbar_testing;

using BarraGravacao = BarraHospedada;

// Takes a hosted control's properties through a full cycle: criar loads a control from a list of
// entries, put and putRef change it, and gravar saves it into a new list. The list keeps the order
// of writing, so the tests can check both which keys were left out as defaults and where the
// others stand. A failed save is reported by gravar, but the entries are returned all the same.
MemoryPropertyBag::Entries gravar(HostedControl &h)
{
    MemoryPropertyBag::Entries e;
    EXPECT_EQ(h.save(e), kOk);
    return e;
}

// Keeps the order of the entries and any repeated key, so comparing the result also catches a key
// written twice or out of place.
QStringList chaves(const MemoryPropertyBag::Entries &e)
{
    QStringList r;
    for (const auto &[k, v] : e)
        r << k;
    return r;
}

// Matches the exact spelling and returns the first hit. A missing key gives an empty Variant, not
// a failure, so check the keys first where presence matters.
Variant valor(const MemoryPropertyBag::Entries &e, const QString &chave)
{
    for (const auto &[k, v] : e)
        if (k == chave)
            return v;
    return {};
}

TEST_F(BarraGravacao, NovaInstanciaMostraEGravaBarraDeStatus)
{
    // The second argument asks for a newly placed control instead of one loaded from a saved
    // design. Its starting caption is not the property's default, so it must be saved, or the next
    // load would show " StatusBar".
    auto h = criar({}, true);
    ASSERT_TRUE(h);
    EXPECT_EQ(rotulo(*h)->text(), " Barra de status");
    const auto e = gravar(*h);
    EXPECT_EQ(chaves(e), QStringList{"Caption"}) << "it differs from \" StatusBar\"; the rest are defaults";
    EXPECT_EQ(valor(e, "Caption").stringValue(), " Barra de status");
}

TEST_F(BarraGravacao, DesenhoSemCaptionMostraStatusBarENadaGrava)
{
    auto h = criar({});
    ASSERT_TRUE(h);
    EXPECT_EQ(rotulo(*h)->text(), " StatusBar");
    EXPECT_TRUE(gravar(*h).empty());
    EXPECT_TRUE(h->changedProperties().isEmpty()) << "loading is no change of the design";
}

TEST_F(BarraGravacao, ValoresDiferentesDoPadraoSobrevivemNaOrdemDasChaves)
{
    QImage fundo(5, 5, QImage::Format_RGB32);
    fundo.fill(Qt::blue);
    QImage figura(2, 2, QImage::Format_RGB32);
    figura.fill(Qt::green);
    // ImageVisible is handed in by loading, unlike the others, which are put afterwards. It
    // carries a picture here, and that must survive saving too.
    auto h = criar({{"ImageVisible", Variant::picture(fundo)}});
    ASSERT_TRUE(h);
    // The properties are set in an order unlike that of the saved keys, so the order checked below
    // can only come from saving.
    ASSERT_EQ(h->put("Image", Variant::picture(figura)), kOk);
    ASSERT_EQ(h->put("Alignment", Variant::int16(2)), kOk);
    // Setting the caption puts a blank in front, so " Texto" is what gets saved. Loading must take
    // it as it is, or each save and load would add one more blank.
    ASSERT_EQ(h->put("Caption", Variant::string("Texto")), kOk);
    ASSERT_EQ(h->put("BorderStyle", Variant::int16(1)), kOk);
    ASSERT_EQ(h->put("BackStyle", Variant::int16(-1)), kOk);
    ASSERT_EQ(h->put("Enabled", Variant::boolean(true)), kOk);
    ASSERT_EQ(h->put("ForeColor", Variant::int32(0x80000012)), kOk);
    ASSERT_EQ(h->put("BackColor", Variant::int32(0x00FFEEDD)), kOk);
    ASSERT_EQ(h->putRef("Font", StdFont::create(platform::designFont("Tahoma", 10, true)).get()), kOk);

    const auto e = gravar(*h);
    const QStringList ordem = {"BackColor", "ForeColor", "Enabled", "BackStyle",    "BorderStyle",
                               "Caption",   "Alignment", "ImageVisible", "Font", "Image"};
    ASSERT_EQ(chaves(e), ordem);
    EXPECT_EQ(valor(e, "BackColor").type(), Variant::Type::Int32);
    EXPECT_EQ(valor(e, "Enabled").type(), Variant::Type::Bool);
    EXPECT_EQ(valor(e, "BorderStyle").type(), Variant::Type::Int16);
    EXPECT_EQ(valor(e, "Caption").stringValue(), " Texto");

    // Loaded into a new control, every value comes back as it was.
    auto outro = criar(e);
    ASSERT_TRUE(outro);
    EXPECT_EQ(rotulo(*outro)->text(), " Texto") << "loading adds no blank";
    EXPECT_TRUE(rotulo(*outro)->font().bold());
    EXPECT_DOUBLE_EQ(rotulo(*outro)->font().pointSizeF(), 10);
    const std::pair<const char *, Variant> lidos[] = {
        {"BackColor", Variant::int32(0x00FFEEDD)}, {"ForeColor", Variant::int32(0x80000012)},
        {"Enabled", Variant::boolean(true)},       {"BackStyle", Variant::int16(-1)},
        {"BorderStyle", Variant::int16(1)},        {"Alignment", Variant::int16(2)},
        {"Image", Variant::picture(figura)},
    };
    for (const auto &[nome, esperado] : lidos) {
        Variant v;
        ASSERT_EQ(outro->get(nome, v), kOk);
        EXPECT_TRUE(v.sameValue(esperado)) << nome;
    }
    // A second save must match the first key for key. This is also where ImageVisible is compared,
    // as it is not in the list read above.
    const auto denovo = gravar(*outro);
    ASSERT_EQ(chaves(denovo), ordem);
    for (const auto &[k, v] : e) {
        if (k != "Font") {
            EXPECT_TRUE(valor(denovo, k).sameValue(v)) << k.toStdString();
        }
    }
    // The font is stored as an object, so it is compared by the QFont it holds.
    auto f = queryAs<Font>(valor(denovo, "Font").objectValue());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->value(), platform::designFont("Tahoma", 10, true));
}

TEST_F(BarraGravacao, ValoresIguaisAoPadraoNaoSaoGravados)
{
    // Starts from values that are not defaults, so an empty result shows that setting a default
    // again drops the key.
    auto h = criar({{"Caption", Variant::string("x")}, {"BackColor", Variant::int32(7)}});
    ASSERT_TRUE(h);
    // The default counts by value: an Int16 zero is as good as the Int32 zero this property starts
    // with.
    ASSERT_EQ(h->put("BackColor", Variant::int16(0)), kOk);
    ASSERT_EQ(h->put("Enabled", Variant::boolean(false)), kOk);
    ASSERT_EQ(h->put("Image", Variant::int32(0)), kOk);
    ASSERT_EQ(h->put("Caption", Variant::string("StatusBar")), kOk); // " StatusBar" after the blank
    EXPECT_TRUE(gravar(*h).empty());
}

TEST_F(BarraGravacao, FonteGravadaComoEstaAgoraEPadraoEAFonteDoHospedeiro)
{
    auto h = criar({});
    ASSERT_TRUE(h);
    EXPECT_EQ(rotulo(*h)->font(), host.font()) << "without \"Font\" the caption takes the ambient font";
    auto viva = StdFont::create(platform::designFont("Verdana", 11));
    ASSERT_EQ(h->putRef("Font", viva.get()), kOk);
    const auto e = gravar(*h);
    auto gravada = queryAs<Font>(valor(e, "Font").objectValue());
    ASSERT_TRUE(gravada);
    // Saving stores a copy of the font, not the live object. Otherwise the change to 20 points
    // below would reach into a design already saved.
    EXPECT_NE(gravada.get(), viva.get());
    QFont outra = viva->value();
    outra.setPointSizeF(20);
    viva->setValue(outra);
    EXPECT_DOUBLE_EQ(gravada->value().pointSizeF(), 11) << "what was saved does not follow the live font";

    // Nothing is put again: the control holds the live font object, so changing that object is
    // enough to bring it back to the default.
    viva->setValue(host.font());
    EXPECT_EQ(chaves(gravar(*h)), QStringList{}) << "equal to the ambient font: not written";
}

TEST_F(BarraGravacao, ChavesEmQualquerCaixa)
{
    auto fonte = StdFont::create(platform::designFont("Arial", 14));
    // Besides the odd spelling, the numbers 3, 4 and 5 and a string given as Image check that
    // loading keeps such values as they are, with no correction.
    auto h = criar({
        {"backcolor", Variant::int32(11)},
        {"FORECOLOR", Variant::int32(12)},
        {"eNaBlEd", Variant::boolean(true)},
        {"backstyle", Variant::int16(3)},
        {"BORDERSTYLE", Variant::int16(4)},
        {"caption", Variant::string("  dois brancos")},
        {"ALIGNMENT", Variant::int16(5)},
        {"font", Variant::object(fonte.get())},
        {"image", Variant::string("figura")},
    });
    ASSERT_TRUE(h);
    EXPECT_EQ(rotulo(*h)->text(), "  dois brancos");
    EXPECT_DOUBLE_EQ(rotulo(*h)->font().pointSizeF(), 14);
    const std::pair<const char *, Variant> lidos[] = {
        {"BackColor", Variant::int32(11)}, {"ForeColor", Variant::int32(12)}, {"Enabled", Variant::boolean(true)},
        {"BackStyle", Variant::int16(3)},  {"BorderStyle", Variant::int16(4)}, {"Alignment", Variant::int16(5)},
        {"Image", Variant::string("figura")},
    };
    for (const auto &[nome, esperado] : lidos) {
        Variant v;
        ASSERT_EQ(h->get(nome, v), kOk);
        EXPECT_TRUE(v.sameValue(esperado)) << nome;
    }
    // Saved again under the control's own spelling.
    EXPECT_EQ(chaves(gravar(*h)).first(), "BackColor");
}

TEST_F(BarraGravacao, DesenhoDaJanelaPrincipalMostraOTextoExato)
{
    auto fonte = StdFont::create(platform::designFont("MS Sans Serif", 8.25));
    auto h = criar({{"caption", Variant::string("  Seja bem vindo ao software")},
                    {"font", Variant::object(fonte.get())}});
    ASSERT_TRUE(h);
    EXPECT_EQ(rotulo(*h)->text(), "  Seja bem vindo ao software");
    // The widget also offers the caption as a Qt property, which must give the same text as the
    // label, both leading blanks included.
    EXPECT_EQ(h->widget()->property("Caption").toString(), "  Seja bem vindo ao software");
    EXPECT_TRUE(h->changedProperties().isEmpty());
}

TEST_F(BarraGravacao, ValorQueNaoConverteFicaNoPadraoEORestoCarrega)
{
    // Three entries that cannot convert: a word for a colour, 70000 for an Int16 that ends at
    // 32767, and a string where a font object is needed. Good entries follow them, to show that
    // loading goes on after a bad one.
    auto h = criar({{"BackColor", Variant::string("azul")},
                    {"BackStyle", Variant::int32(70000)},
                    {"Font", Variant::string("Arial")},
                    {"Caption", Variant::string("ainda carrega")},
                    {"Alignment", Variant::int16(1)}});
    ASSERT_TRUE(h);
    Variant v;
    h->get("BackColor", v);
    EXPECT_TRUE(v.sameValue(Variant::int32(0)));
    h->get("BackStyle", v);
    EXPECT_TRUE(v.sameValue(Variant::int16(0)));
    h->get("Alignment", v);
    EXPECT_TRUE(v.sameValue(Variant::int16(1)));
    EXPECT_EQ(rotulo(*h)->text(), "ainda carrega");
    // The rejected font counts as if it were absent, so the caption keeps the host's font.
    EXPECT_EQ(rotulo(*h)->font(), host.font());
}

} // namespace
