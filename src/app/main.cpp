// The program's entry: the application object in the Italian locale, with
// Qt's own texts in Italian, then the start routine; the program lives on its
// windows' events until the exit ends it.

#include "app/MDIForm1.h"
#include "app/Start.h"
#include "shared/QtItalian.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    // Italian before any window is made, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QApplication app(argc, argv);
    LoadQtItalianTranslations(app);
    QApplication::setApplicationName(QStringLiteral("Tavro"));
    std::unique_ptr<MDIForm1> frame = app::Main(app::StartSettings{});
    // The start ended the program (no company register, no company chosen).
    if (!frame || frame->programEnded()) return 0;
    return QApplication::exec();
}
