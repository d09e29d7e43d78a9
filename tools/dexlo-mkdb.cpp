// Makes a new, empty Dexlo database file. The program never creates one.
#include <QCoreApplication>
#include <QTextStream>

#include "platform/errors.h"
#include "store/config.h"
#include "store/dbmaker.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    // The password comes on standard input, never on the command line,
    // where other users of the machine could read it.
    const bool passwordFromStdin = args.removeAll("--senha-stdin") > 0;
    if (args.size() != 1 || args[0].startsWith('-')) {
        err << "uso: dexlo-mkdb [--senha-stdin] ARQUIVO\n"
               "Cria um banco de dados vazio do Dexlo. Sem --senha-stdin, usa a senha padrão do banco.\n";
        return 2;
    }
    QString password = config::defaultSenhaBanco();
    if (passwordFromStdin) {
        QTextStream in(stdin);
        password = in.readLine();
        if (password.isEmpty()) {
            err << "A senha do banco não pode ser vazia.\n";
            return 2;
        }
    }
    try {
        store::makeDatabase(args[0], password);
    } catch (const platform::Error &e) {
        err << e.description() << "\n";
        return 1;
    }
    return 0;
}
