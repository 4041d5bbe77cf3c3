// The year's depreciation mark and its cancellation, one implementation.
#include "assets/YearMarkWindows.h"

#include "assets/Assets.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"

#include <QFont>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace assets;

// One class serves both windows. mark_ decides whether "&Registra" marks or cancels, and which
// rows YearRows returns for "&Visualizza". The year field starts from G.FiscalYear.
YearMarkWindow::YearMarkWindow(const char* name, const QString& title, bool mark, QWidget* parent)
    : windows::Form({.name = name, .title = title, .twipsSize = {6240, 5160}, .placement = windows::Placement::Area,
                     .unloadOnClose = true, .editMenu = true},
                    parent),
      mark_(mark) {
    add<QLabel>("Label1", QStringLiteral("Anno"), {240, 120, 900, 240});
    text1 = add<QLineEdit>("text1", QString(), {240, 360, 900, 315});
    text1->setMaxLength(4);
    // The validator lets up to four digits through; checkedYear applies the accepted range.
    text1->setValidator(new QIntValidator(0, 9999, text1));
    add<QLabel>("Label2", QStringLiteral("Categoria"), {1320, 120, 2280, 240});
    text2 = add<QLineEdit>("text2", QString(), {1320, 360, 2280, 315});
    add<QLabel>("Label3", QStringLiteral("Classe"), {3720, 120, 2280, 240});
    text3 = add<QLineEdit>("text3", QString(), {3720, 360, 2280, 315});
    const QFont courier(QStringLiteral("Courier New"), 10);
    // Label4 and List1 share Courier New 10, so the heading's blanks line up over the rows that
    // ListYearQuotas pads.
    Label4 = add<QLabel>("Label4", QStringLiteral("Bene ammortizzabile                   Importo"),
                         {240, 840, 5760, 240});
    Label4->setFont(courier);
    List1 = add<QListWidget>("List1", QString(), {240, 1080, 5760, 3240});
    List1->setFont(courier);
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Registra"), {480, 4500, 1560, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Visualizza"), {2280, 4500, 1560, 405});
    command1 = add<QPushButton>("command1", QStringLiteral("&Annulla"), {4080, 4500, 1560, 405});
    text1->setText(G.FiscalYear);
    connect(Command2, &QPushButton::clicked, this, [this] { MarkOrUnmark(); });
    connect(Command3, &QPushButton::clicked, this, [this] { ListYearQuotas(); });
    connect(command1, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// An empty field gives 0 with no beep. A year outside 1940–2100 also gives 0, but beeps and puts
// the cursor back; for example, "1939" gives 0 with a beep, while "2024" gives 2024.
int YearMarkWindow::checkedYear() {
    if (text1->text().isEmpty()) return 0;
    const int year = text1->text().toInt();
    if (year < 1940 || year > 2100) {
        Beep();
        text1->setFocus();
        return 0;
    }
    return year;
}

void YearMarkWindow::MarkOrUnmark() {
    const int year = checkedYear();
    if (year == 0) return;
    // Marking asks once. Cancelling asks twice under "Attenzione". A "no" at any question stops
    // the action before MarkYear runs.
    if (mark_) {
        if (ShowMessage(QStringLiteral("Viene effettuato l'ammortamento dei beni per l'anno indicato. Confermare "
                                       "l'operazione?"),
                        MsgYesNoDefaultNo, QString()) != AnswerYes)
            return;
    } else {
        const QString warning = QStringLiteral("Attenzione");
        if (ShowMessage(QStringLiteral("Viene effettuato l'annullamento dell'ammortamento registrato dei beni per "
                                       "l'anno indicato. Confermare l'operazione?"),
                        MsgYesNoDefaultNo, warning) != AnswerYes)
            return;
        if (ShowMessage(QStringLiteral("Riconfermare l'operazione?"), MsgYesNoDefaultNo, warning) != AnswerYes) return;
    }
    // The year is marked whole or not at all; a failure has been reported
    // and the window stays for another try.
    if (MarkYear(year, RegisterFilter{text2->text(), text3->text()}, mark_) != Outcome::Done) return;
    // The window closes only on Outcome::Done; any other outcome leaves it open.
    closeWindow();
}

void YearMarkWindow::ListYearQuotas() {
    // The list is cleared before the year is checked, so a refused year leaves the list empty
    // rather than showing rows from the previous query.
    List1->clear();
    const int year = checkedYear();
    if (year == 0) return;
    // Each line has the description padded to 31 characters and the total right-aligned in 14.
    // Neither call cuts its text, so a longer description pushes the amount to the right.
    for (const YearRow& r : YearRows(year, RegisterFilter{text2->text(), text3->text()}, mark_))
        List1->addItem(r.description.leftJustified(31) + FormatAmount(r.yearTotal).rightJustified(14));
}
