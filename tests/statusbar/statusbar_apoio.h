#pragma once
// A window that hosts one status bar made through the component layer,
// exactly as the main window does, and readers for what it shows.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "platform/components/hostedcontrol.h"
#include "platform/components/loader.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "statusbar/footrail_ids.h"

namespace statusbar_testing {

using namespace platform::components;

inline ClassReference referencia()
{
    return footrail::classReference();
}

// The status bar library's file in the folder components are looked up in.
inline QString arquivoDaBiblioteca()
{
    return componentFileIn(componentFolder(), QString::fromLatin1(footrail::kLibraryName));
}

inline std::shared_ptr<ComponentLibrary> biblioteca()
{
    return loadComponentLibrary(arquivoDaBiblioteca());
}

class BarraHospedada : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));
        host.resize(800, 200);
        host.show();
        QApplication::processEvents();
    }

    // Made from a saved design holding these properties.
    std::unique_ptr<HostedControl> criar(MemoryPropertyBag::Entries propriedades = {}, bool novo = false)
    {
        ControlDesign d;
        d.name = QStringLiteral("TesselXpSB1");
        d.reference = referencia();
        d.properties = std::move(propriedades);
        d.placedNew = novo;
        QString erro;
        auto h = HostedControl::create(d, &host, &erro);
        EXPECT_TRUE(h) << erro.toStdString();
        return h;
    }

    static QLabel *rotulo(const HostedControl &h) { return h.widget()->findChild<QLabel *>(QStringLiteral("Label1")); }
    static QWidget *parte(const HostedControl &h, const char *nome)
    {
        return h.widget()->findChild<QWidget *>(QString::fromLatin1(nome));
    }

    QWidget host;
};

} // namespace statusbar_testing
