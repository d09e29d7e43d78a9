#include "platform/progressbar.h"

#include <cmath>

namespace platform {

namespace {
constexpr int kSteps = 100000;
}

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, kSteps);
    setTextVisible(false);
    QProgressBar::setValue(0);
}

void ProgressBar::setValue(double value)
{
    m_value = value;
    double clamped = std::isfinite(value) ? value : 0.0;
    if (clamped < 0)
        clamped = 0;
    if (clamped > 100)
        clamped = 100;
    QProgressBar::setValue(int(std::lround(clamped * kSteps / 100.0)));
    emit valueSet(value);
}

} // namespace platform
