#pragma once
// What the benches share: one timed step, the summary of a series of rounds
// and the seeded draw that makes their made-up data the same on every run.
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// The step's wall time in milliseconds.
inline double ms(const std::function<void()> &passo)
{
    QElapsedTimer t;
    t.start();
    passo();
    return double(t.nsecsElapsed()) / 1e6;
}

// The middle value; of an even count, the upper one.
inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Medida {
    double frio = 0, mediana = 0, minimo = 0;
};

// The first round apart (caches cold), then the median and the minimum of
// the others; a single round stands for both.
inline Medida resumo(std::vector<double> v)
{
    Medida m;
    if (v.empty())
        return m;
    m.frio = v.front();
    v.erase(v.begin());
    if (v.empty())
        v.push_back(m.frio);
    std::sort(v.begin(), v.end());
    m.mediana = v[v.size() / 2];
    m.minimo = v.front();
    return m;
}

// A linear congruential draw in [0, n) from a fixed seed.
struct Sorteio {
    quint32 semente = 12345;
    quint32 operator()(quint32 n)
    {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 8) % n;
    }
};

} // namespace bench
