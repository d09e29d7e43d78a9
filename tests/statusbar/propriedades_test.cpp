// Properties through the control's dispatch: types, the caption's leading
// blank, the font by reference, the change notices, Refresh, and the events
// that are declared but never raised.
#include <QLabel>
#include <QTest>
#include <cstring>

#include "platform/components/font.h"
#include "statusbar_apoio.h"

namespace {

using namespace statusbar_testing;

using BarraPropriedades = BarraHospedada;

// Drives the control by member name through get, put, putRef and call, and compares the returned
// status, the value read back, the list of changed properties and what the label shows. A fresh
// control comes from criar() in each test, so the change list starts empty and the expected lists
// hold just that test's puts. Event and type information is reached by querying the control's
// object for another interface. The caption helper reads Caption through the same dispatch and
// reports a failed read without ending the test.
QString caption(HostedControl &h)
{
    Variant v;
    EXPECT_EQ(h.get("Caption", v), kOk);
    return v.stringValue();
}

TEST_F(BarraPropriedades, CaptionGanhaUmBrancoNaFrenteACadaCiclo)
{
    auto h = criar();
    ASSERT_TRUE(h);
    ASSERT_EQ(h->put("Caption", Variant::string("Pronto")), kOk);
    EXPECT_EQ(caption(*h), " Pronto");
    EXPECT_EQ(rotulo(*h)->text(), " Pronto");

    ASSERT_EQ(h->put("Caption", Variant::string("")), kOk);
    EXPECT_EQ(caption(*h), " ");

    // Each pass writes back exactly what it read, and one more blank is put in front. The caption
    // enters as one blank, so the passes leave 2, 3 and 4 blanks, which is why ciclo starts at 2.
    for (int ciclo = 2; ciclo <= 4; ++ciclo) {
        ASSERT_EQ(h->put("caption", Variant::string(caption(*h))), kOk) << "any letter case";
        EXPECT_EQ(caption(*h), QString(ciclo, ' ')) << ciclo;
    }
    // Five puts were made: Pronto, the empty text and three passes. All are listed under the
    // declared spelling, though the loop wrote the name in lower case.
    EXPECT_EQ(h->changedProperties(), QStringList(5, "Caption"));
}

TEST_F(BarraPropriedades, ValoresGuardadosComSeusTiposSemMudarATela)
{
    auto h = criar();
    ASSERT_TRUE(h);
    const QImage antes = h->widget()->grab().toImage();
    QImage figura(4, 3, QImage::Format_RGB32);
    figura.fill(Qt::red);

    struct Caso {
        const char *nome;
        Variant posto;
        Variant::Type tipo;
        Variant lido;
    };
    // The stored type belongs to the property and not to the value put: the text 255 is read back
    // as Int32 255, and the real 2.0 as Int16 2. Alignment keeps -3, so fitting in 16 bits is
    // enough.
    const Caso casos[] = {
        {"BackColor", Variant::int32(0x00C08040), Variant::Type::Int32, Variant::int32(0x00C08040)},
        {"ForeColor", Variant::string("255"), Variant::Type::Int32, Variant::int32(255)},
        {"Enabled", Variant::boolean(true), Variant::Type::Bool, Variant::boolean(true)},
        {"BackStyle", Variant::int32(1), Variant::Type::Int16, Variant::int16(1)},
        {"BorderStyle", Variant::real(2.0), Variant::Type::Int16, Variant::int16(2)},
        {"Alignment", Variant::int16(-3), Variant::Type::Int16, Variant::int16(-3)},
        {"Image", Variant::picture(figura), Variant::Type::Picture, Variant::picture(figura)},
    };
    QStringList esperados;
    for (const Caso &c : casos) {
        Variant v;
        ASSERT_EQ(h->get(c.nome, v), kOk) << c.nome;
        ASSERT_EQ(h->put(c.nome, c.posto), kOk) << c.nome;
        ASSERT_EQ(h->get(c.nome, v), kOk) << c.nome;
        EXPECT_EQ(v.type(), c.tipo) << c.nome;
        EXPECT_TRUE(v.sameValue(c.lido)) << c.nome;
        esperados << c.nome;
    }
    EXPECT_EQ(h->changedProperties(), esperados) << "each put marks its property changed";
    EXPECT_EQ(h->call("Refresh"), kOk);
    EXPECT_EQ(h->changedProperties(), esperados) << "Refresh marks nothing";
    // Pending events run first, so that a repaint queued by one of the puts would show in the
    // second picture.
    QApplication::processEvents();
    EXPECT_EQ(h->widget()->grab().toImage(), antes) << "none of them changes what it shows";

    ASSERT_EQ(h->put("Enabled", Variant::boolean(false)), kOk);
    EXPECT_TRUE(h->widget()->isEnabled()) << "Enabled is only kept";
}

TEST_F(BarraPropriedades, ValorQueNaoConverteFicaDeForaENadaMuda)
{
    auto h = criar();
    ASSERT_TRUE(h);
    // 40000 is above 32767, the highest 16-bit value. -32768.6 rounds to -32769 and overflows,
    // whereas cutting off the fraction would give -32768, which fits; the case therefore pins
    // rounding.
    const std::tuple<const char *, Variant, Status> casos[] = {
        {"BackStyle", Variant::int32(40000), kOverflow},
        {"Alignment", Variant::real(-32768.6), kOverflow},
        {"BackColor", Variant::string("vermelho"), kTypeMismatch},
        {"Enabled", Variant::string("talvez"), kTypeMismatch},
        {"Caption", Variant::object(StdFont::create(QFont()).get()), kTypeMismatch},
    };
    for (const auto &[nome, valor, esperado] : casos)
        EXPECT_EQ(h->put(nome, valor), esperado) << nome;
    Variant v;
    // The design held no properties, so 0 and the caption StatusBar with its leading blank are the
    // starting values: a refused put leaves both the value and the change list alone.
    h->get("BackStyle", v);
    EXPECT_TRUE(v.sameValue(Variant::int16(0)));
    EXPECT_EQ(caption(*h), " StatusBar");
    EXPECT_TRUE(h->changedProperties().isEmpty());

    // An unknown name and a known name used in the wrong way give different statuses. Font refuses
    // a plain put, Caption refuses a put by reference, and a property cannot be called as a
    // method.
    EXPECT_EQ(h->put("Inexistente", Variant::int16(1)), kMemberNotFound);
    EXPECT_EQ(h->put("Font", Variant::int16(1)), kBadInvokeKind) << "a font is set by reference";
    EXPECT_EQ(h->putRef("Caption", StdFont::create(QFont()).get()), kBadInvokeKind);
    EXPECT_EQ(h->call("Caption"), kBadInvokeKind);
}

TEST_F(BarraPropriedades, FontePorReferencia)
{
    auto h = criar();
    ASSERT_TRUE(h);
    auto fonte = StdFont::create(platform::designFont("Arial", 12, true));
    ASSERT_EQ(h->putRef("Font", fonte.get()), kOk);
    EXPECT_EQ(h->changedProperties(), QStringList{"Font"});
    QLabel *l = rotulo(*h);
    EXPECT_DOUBLE_EQ(l->font().pointSizeF(), 12);
    EXPECT_TRUE(l->font().bold());

    // The caption takes the object itself: a change made through it shows.
    QFont f = fonte->value();
    f.setItalic(true);
    f.setPointSizeF(9);
    fonte->setValue(f);
    EXPECT_TRUE(l->font().italic());
    EXPECT_DOUBLE_EQ(l->font().pointSizeF(), 9);

    Variant lido;
    ASSERT_EQ(h->get("Font", lido), kOk);
    // Identity is compared, not the look of the font: the property hands back the very object that
    // was set.
    EXPECT_EQ(queryAs<Font>(lido.objectValue()).get(), fonte.get());

    // And a change made through what Font hands out shows as well.
    auto entregue = queryAs<Font>(lido.objectValue());
    QFont g = entregue->value();
    g.setUnderline(true);
    entregue->setValue(g);
    EXPECT_TRUE(l->font().underline());
}

// Lives on the test's stack, so nothing may delete it: the reference counts are constants and
// release frees nothing. It keeps just the names of the events, in the order received.
class Ouvinte final : public EventSink {
public:
    Status queryInterface(const Guid &iid, void **out) override
    {
        if (iid == Unknown::IID || iid == EventSink::IID) {
            *out = static_cast<EventSink *>(this);
            return kOk;
        }
        *out = nullptr;
        return kNoInterface;
    }
    std::uint32_t addRef() override { return 2; }
    std::uint32_t release() override { return 1; }
    void onEvent(int, const QString &name, std::vector<Variant> &) override { recebidos << name; }
    QStringList recebidos;
};

TEST_F(BarraPropriedades, EventosDeclaradosNuncaDisparados)
{
    auto h = criar();
    ASSERT_TRUE(h);
    auto ponto = queryAs<ConnectionPoint>(h->object().get());
    ASSERT_TRUE(ponto);
    EXPECT_EQ(ponto->eventInterface(), footrail::kEventInterfaceId);
    Ouvinte ouvinte;
    std::uint32_t cookie = 0;
    ASSERT_EQ(ponto->advise(&ouvinte, &cookie), kOk);

    // The input goes to the control and to two of its parts, since a child widget gets mouse and
    // key events of its own.
    for (QWidget *alvo : {h->widget(), static_cast<QWidget *>(rotulo(*h)), parte(*h, "Image2")}) {
        QTest::mouseClick(alvo, Qt::LeftButton);
        QTest::mouseDClick(alvo, Qt::LeftButton);
        QTest::mouseMove(alvo, QPoint(3, 3));
        QTest::mousePress(alvo, Qt::RightButton);
        QTest::mouseRelease(alvo, Qt::RightButton);
        QTest::keyClick(alvo, Qt::Key_A);
        QTest::keyClick(alvo, Qt::Key_Return, Qt::ShiftModifier);
    }
    QApplication::processEvents();
    EXPECT_TRUE(ouvinte.recebidos.isEmpty()) << ouvinte.recebidos.join(",").toStdString();
    // The sink is destroyed before h, as it was declared later, so it is detached here first. The
    // cookie is spent by that, and using it again is an invalid argument.
    EXPECT_EQ(ponto->unadvise(cookie), kOk);
    EXPECT_EQ(ponto->unadvise(cookie), kInvalidArgument);
}

TEST_F(BarraPropriedades, BibliotecaDeTiposOfereceMembrosEEventos)
{
    auto h = criar();
    ASSERT_TRUE(h);
    auto info = queryAs<ClassInfo>(h->object().get());
    ASSERT_TRUE(info);
    const TypeLibraryInfo &lib = info->typeLibrary();
    EXPECT_STREQ(lib.name, "xp");
    EXPECT_EQ(lib.majorVersion, 1);
    EXPECT_EQ(lib.minorVersion, 0);
    EXPECT_STREQ(lib.helpString, "xp");
    EXPECT_EQ(lib.libid, footrail::kTypeLibraryId);

    const CoClassInfo &cls = info->coClass();
    EXPECT_STREQ(cls.name, "TesselXpSB");
    EXPECT_STREQ(cls.progId, "xp.TesselXpSB");
    EXPECT_EQ(cls.clsid, footrail::kClassId);
    ASSERT_TRUE(cls.defaultInterface && cls.defaultSource);
    EXPECT_STREQ(cls.defaultInterface->name, "_TesselXpSB");
    EXPECT_TRUE(cls.defaultInterface->hidden && cls.defaultInterface->dual);
    EXPECT_STREQ(cls.defaultSource->name, "__TesselXpSB");
    EXPECT_TRUE(cls.defaultSource->hidden);

    // The order counts: names are compared index by index with the declared members.
    const char *membros[] = {"BackColor", "ForeColor", "Enabled", "BackStyle", "BorderStyle",
                             "Refresh",   "Caption",   "Alignment", "Font",    "Image"};
    ASSERT_EQ(cls.defaultInterface->members.size(), std::size(membros));
    for (size_t i = 0; i < std::size(membros); ++i) {
        const MemberInfo &m = cls.defaultInterface->members[i];
        EXPECT_STREQ(m.name, membros[i]);
        EXPECT_GT(std::strlen(m.helpString), 0u) << m.name;
        if (m.kind == MemberKind::Property) {
            EXPECT_EQ(QString::fromLatin1(m.parameterName), "New_" + QString::fromLatin1(m.name));
        }
    }
    const MemberInfo *fonte = findMember(*cls.defaultInterface, "font");
    ASSERT_TRUE(fonte);
    // Readable and settable by reference but with no put by value, which agrees with Font refusing
    // a plain put above.
    EXPECT_TRUE(fonte->get && fonte->set && !fonte->let);
    EXPECT_STREQ(fonte->helpString, "Returns a Font object.");
    EXPECT_STREQ(findMember(*cls.defaultInterface, "Refresh")->helpString, "Forces a complete repaint of a object.");

    const char *eventos[] = {"Click", "DblClick", "KeyDown", "KeyPress", "KeyUp", "MouseDown", "MouseMove", "MouseUp"};
    // Runs parallel to eventos: KeyPress, at index 3, has 1 parameter, and MouseMove, at index 6,
    // has 4.
    const size_t parametros[] = {0, 0, 2, 1, 2, 4, 4, 4};
    ASSERT_EQ(cls.defaultSource->events.size(), std::size(eventos));
    for (size_t i = 0; i < std::size(eventos); ++i) {
        const EventInfo &e = cls.defaultSource->events[i];
        EXPECT_STREQ(e.name, eventos[i]);
        EXPECT_EQ(e.parameters.size(), parametros[i]) << e.name;
        for (const ParameterInfo &p : e.parameters)
            EXPECT_TRUE(p.byRef) << e.name << " " << p.name;
        EXPECT_GT(std::strlen(e.helpString), 0u) << e.name;
    }
    EXPECT_STREQ(cls.defaultSource->events[6].helpString, "Occurs when the user moves the mouse.");
}

} // namespace
