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
    // Showing a value costs the widget a repaint, and an export sets one per
    // row: the shown value follows when the whole percentage changes, at most
    // every few hundredths of a second while it moves forward, and always at
    // the ends and when it goes back. value() keeps every write exactly.
    // The clock is read once per whole percentage reached, not per write,
    // so a long export reads it about a hundred times.
    const int step = int(std::lround(clamped * kSteps / 100.0));
    const int shown = QProgressBar::value();
    const int percent = step / (kSteps / 100);
    if (percent != shown / (kSteps / 100)) {
        constexpr qint64 kIntervalMs = 40;
        bool show = step < shown || step == 0 || step == kSteps || !m_shownAt.isValid();
        if (!show && percent != m_checkedPercent) {
            m_checkedPercent = percent;
            show = m_shownAt.elapsed() >= kIntervalMs;
        }
        if (show) {
            QProgressBar::setValue(step);
            m_shownAt.start();
            m_checkedPercent = percent;
        }
    } else if (step == 0 || step == kSteps) {
        QProgressBar::setValue(step);
    }
    emit valueSet(value);
}

} // namespace platform
