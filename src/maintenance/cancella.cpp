// The deletion window of a company year.
#include "maintenance/cancella.h"

#include "company/CompanyRegister.h"
#include "maintenance/YearDeletion.h"
#include "shared/DataLocks.h"
#include "shared/EntryFields.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the window and fills the editable company list with every registered name, then takes out
// the current company's name; the year list stays empty until a company is picked from the list or
// left.
cancella::cancella(QWidget* parent)
    : windows::Dialog({.name = "cancella", .title = QStringLiteral("Cancellazione archivi"), .twipsSize = {5400, 2700},
                       .placement = windows::Placement::Screen},
                      parent) {
    add<QLabel>("Label1", QStringLiteral("Azienda"), {240, 240, 2000, 255});
    Combo1 = add<QComboBox>("Combo1", {240, 510, 4800, 330});
    add<QLabel>("Label2", QStringLiteral("Anno di lavoro"), {240, 1020, 2000, 255});
    Combo2 = add<QComboBox>("Combo2", {240, 1290, 1560, 330});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1080, 1980, 1335, 375});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3000, 1980, 1335, 375});
    Combo1->setEditable(true);
    Combo1->addItems(company::CompanyNames());
    // The current company is not offered.
    CompanyRecord current;
    // The current company's name is removed only when this report answers 0; otherwise every name
    // stays in the list, and since the list is editable any name can be typed, which is why run
    // checks the company again.
    if (ReportStatus(company::FindCompanyByCode(G.CompanyCode, current), OpRead, 3, 444) == 0) {
        const int i = Combo1->findText(current.companyName);
        if (i >= 0) Combo1->removeItem(i);
    }
    Combo1->setCurrentIndex(-1);
    connect(Combo1, &QComboBox::activated, this, [this](int) { fillYears(); });
    // Leaving the company refills the years; a message or another window
    // meanwhile is not leaving it.
    OnFocusLeave(Combo1, kMoves, [this] { fillYears(); });
    connect(command1, &QPushButton::clicked, this, &cancella::run);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void cancella::fillYears() {
    // An empty company text returns before clearing, so the years already listed stay.
    if (Combo1->currentText().isEmpty()) return;
    Combo2->clear();
    Combo2->addItems(maintenance::MaintenanceYears(Combo1->currentText()));
}

void cancella::run() {
    if (Combo1->currentText().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("Non è stata selezionata l'azienda"), MsgExclamation, QStringLiteral("Errore"));
        return;
    }
    if (Combo2->currentText().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("Non è stato selezionato l'anno"), MsgExclamation, QStringLiteral("Errore"));
        return;
    }
    // Only a company the register holds under exactly this name, never the
    // current one, whatever is typed.
    const QString code = maintenance::OtherCompanyCode(Combo1->currentText());
    const QString year = Combo2->currentText();
    // The years are asked again for the text now in the company list, since it may have been
    // edited after the year list was filled; a year not among them, or a name with no code, only
    // beeps.
    if (code.isEmpty() || !maintenance::MaintenanceYears(Combo1->currentText()).contains(year)) {
        Beep();
        return;
    }
    if (ShowMessage(QStringLiteral("Confermare la cancellazione ?"), MsgYesNoDefaultNo, QStringLiteral("Attenzione")) != AnswerYes)
        return;
    if (ShowMessage(QStringLiteral("Riconfermare la cancellazione. I dati saranno completamente persi."), MsgYesNoDefaultNo,
                    QStringLiteral("Attenzione")) != AnswerYes)
        return;
    // A year list of one entry or none makes this the company's last year, so deleting it also
    // frees the company's register slot.
    const bool lastYear = Combo2->count() <= 1;
    const maintenance::DeletionResult result = maintenance::DeleteCompanyYear(G.DataPath, code, year, lastYear);
    if (result == maintenance::DeletionResult::InUse) {
        Beep();
        ShowMessage(datalocks::InUseMessage(), MsgExclamation, QStringLiteral("Attenzione"));
        return;
    }
    // Failed returns with no message of this window's own and leaves it open for another try; only
    // Deleted reaches the close.
    if (result == maintenance::DeletionResult::Failed) return;
    closeWindow();
}

TAVRO_REGISTER_WINDOW(cancella)
