/*
 * Keeps one set of label measurements for the whole program and fills it from a table that pairs
 * each list text with a routine. Choosing a text runs its routine, which overwrites all six values
 * through definir; until then they are zero.
 */
#include "output/modEtiquetas.h"

namespace modEtiquetas {

double EtqAltura = 0;
double EtqLargura = 0;
double EtqMargemEsq = 0;
double EtqMargemSup = 0;
double EtqMargemInf = 0;
double EtqColunas = 0;

namespace {

struct Modelo {
    const char *texto;
    void (*rotina)();
};

// Takes height before width, then the left, top and bottom margins.
void definir(double altura, double largura, double margemEsq, double margemSup, double margemInf,
             double colunas)
{
    EtqAltura = altura;
    EtqLargura = largura;
    EtqMargemEsq = margemEsq;
    EtqMargemSup = margemSup;
    EtqMargemInf = margemInf;
    EtqColunas = colunas;
}

// The row order is the order of the list. A new model needs a routine and a row here.
const Modelo tabela[] = {
    {"Pimaco 6080/6180", modelo6080},
    {"Pimaco 6081/6181/6281/62581", modelo6081},
    {"Pimaco 6082/6182/6282/62582", modelo6082},
    {"Pimaco 6083/6183/6283", modelo6083},
    {"Pimaco 6084/6184/6284", modelo6084},
};

} // namespace

void modelo6080() { definir(25.4, 69.8, 4.8, 12.7, 12.7, 3); }
void modelo6081() { definir(25.4, 106.3, 4.8, 12.7, 12.7, 2); }
void modelo6082() { definir(33.9, 106.3, 4.0, 21.2, 21.2, 2); }
void modelo6083() { definir(50.8, 106.3, 4.0, 12.7, 12.7, 2); }
void modelo6084() { definir(84.7, 106.3, 4.0, 12.7, 12.7, 2); }

QStringList modelos()
{
    QStringList r;
    for (const Modelo &m : tabela)
        r << QString::fromLatin1(m.texto);
    return r;
}

bool carregarModelo(const QString &texto)
{
    for (const Modelo &m : tabela) {
        // The match is exact and case-sensitive. "Pimaco 6083/6183/6283" sets labels of 50.8 by
        // 106.3 mm in two columns.
        if (texto == QLatin1String(m.texto)) {
            m.rotina();
            return true;
        }
    }
    return false;
}

} // namespace modEtiquetas
