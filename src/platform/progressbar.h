#pragma once
// Progress bar whose value runs from 0 to 100 as a double.
#include <QElapsedTimer>
#include <QProgressBar>

namespace platform {

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *parent = nullptr);
    void setValue(double value); // 0..100, fraction kept
    double value() const { return m_value; }

signals:
    void valueSet(double value); // every write, for observers

private:
    double m_value = 0;
    QElapsedTimer m_shownAt; // when the shown value last followed
    int m_checkedPercent = -1; // the percentage the clock was last read for
};

} // namespace platform
