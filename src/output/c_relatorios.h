#pragma once
// Writes the column headers and items of a list view as a fixed-width text
// table or an HTML table into an export file its caller holds open, and
// moves the caller's progress bar as it goes.
#include <QPointer>
#include <QString>
#include <QAnyStringView>
#include <QStringView>
#include <vector>

class QObject;

namespace platform {
class ListView;
class ProgressBar;
} // namespace platform

namespace output {

class ExportWriter;

class c_relatorios {
public:
    // The defaults: underline "*", no CSV enclosure, CSV separator ";", cap
    // of the later columns 9999, no progress bar.
    c_relatorios();

    // Write-only properties.
    // Keeps the object when it is a progress bar; otherwise clears the
    // accepted flag and keeps the bar held before.
    void Progresbar(QObject *objeto);
    void Max_LetraForFields(int valor);          // cap of columns 2 to N (text table)
    void mLetraTXT(const QString &texto);        // underline letter: the first character, blank when empty
    void FieldEncloseCSV(const QString &texto);  // kept, read by no table
    void FieldSeparatorCSV(const QString &texto);

    // Both give false and write nothing for a list without items, true
    // after the last row. Write failures are thrown (platform::Error).
    bool Exportar_listaparaTXT(const platform::ListView &ListView, ExportWriter &arquivo,
                               bool Encabezado);
    bool Exportar_listaparaHTML(const platform::ListView &ListView, ExportWriter &arquivo);

    static constexpr int kLimitePrimeiraColuna = 35;

private:
    // Called for every cell of the list: inline.
    static void AjustarLargura(std::vector<int> &larguras, QAnyStringView texto, int coluna, int cap)
    {
        const qsizetype n = texto.size();
        int &largura = larguras[size_t(coluna - 1)];
        if (n >= cap)
            largura = cap;
        else if (n > largura)
            largura = int(n);
    }
    void medirLarguras(const platform::ListView &ListView);
    int limite(int coluna) const; // 35 for column 1, Max_LetraForFields for the others
    static QString RepetirLetra(const QString &letra, int n);
    static bool EhProgressBar(QObject *objeto);
    void definirBarra(double valor);

    std::vector<int> m_larguras; // column c (1..N) at c - 1
    std::vector<int> m_limites;  // limite(c), read for every cell
    QPointer<platform::ProgressBar> m_barra;
    bool m_barraAceita = false;
    QString m_letraTXT;
    QString m_encloseCSV;
    QString m_separadorCSV;
    int m_maxLetra = 9999;
};

} // namespace output
