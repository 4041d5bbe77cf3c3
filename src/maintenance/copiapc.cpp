// The copy window of accounts and articles.
#include "maintenance/copiapc.h"

#include "company/CompanyRegister.h"
#include "maintenance/AccountsCopy.h"
#include "maintenance/YearDeletion.h"
#include "shared/Messages.h"
#include "shared/State.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>

// Builds the window; customers and suppliers start disabled and follow the chart box, and the
// target list offers only names the register finds whose code is not the current company's.
copiapc::copiapc(QWidget* parent)
    : windows::Dialog({.name = "copiapc", .title = QStringLiteral("Copia archivi"), .twipsSize = {5700, 4200},
                       .placement = windows::Placement::Screen},
                      parent) {
    add<QLabel>("Label3", QStringLiteral("Copia archivi dall'azienda corrente"), {240, 120, 5000, 255});
    add<QLabel>("Label1", QStringLiteral("All'azienda"), {240, 480, 2000, 255});
    Combo1 = add<QComboBox>("Combo1", {240, 750, 5100, 330});
    add<QLabel>("Label2", QStringLiteral("Anno di lavoro"), {240, 1200, 2000, 255});
    Combo2 = add<QComboBox>("Combo2", {240, 1470, 1560, 330});
    Check4 = add<QCheckBox>("Check4", QStringLiteral("Piano dei conti"), {240, 2010, 2400, 285});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Clienti"), {600, 2340, 2000, 285});
    Check2 = add<QCheckBox>("Check2", QStringLiteral("Fornitori"), {600, 2670, 2000, 285});
    Check5 = add<QCheckBox>("Check5", QStringLiteral("Magazzino"), {3000, 2010, 2400, 285});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1200, 3360, 1335, 375});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3120, 3360, 1335, 375});
    Check1->setEnabled(false);
    Check2->setEnabled(false);
    for (const QString& name : company::CompanyNames()) {
        QString code;
        CompanyRecord r;
        // A name whose lookup does not answer 0 is left out, as is the current company, so the
        // source company is not offered as a target.
        if (company::FindCompanyByName(name, code, r) == 0 && code != G.CompanyCode) Combo1->addItem(name);
    }
    Combo1->setCurrentIndex(-1);
    connect(Combo1, &QComboBox::activated, this, [this](int) { fillYears(); });
    connect(Check4, &QCheckBox::toggled, this, [this](bool on) {
        Check1->setEnabled(on);
        Check2->setEnabled(on);
    });
    connect(command1, &QPushButton::clicked, this, &copiapc::run);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void copiapc::fillYears() {
    if (Combo1->currentText().isEmpty()) return;
    Combo2->clear();
    const QStringList years = maintenance::MaintenanceYears(Combo1->currentText());
    Combo2->addItems(years);
    // The current calendar year is preselected when it is listed; indexOf answers -1 otherwise,
    // which leaves no year selected and an empty target year.
    Combo2->setCurrentIndex(int(years.indexOf(QString::number(QDate::currentDate().year()))));
}

void copiapc::run() {
    maintenance::CopyChoice c;
    // Only a company the register holds under exactly this name, never the
    // current one.
    c.targetCode = maintenance::OtherCompanyCode(Combo1->currentText());
    c.targetYear = Combo2->currentText();
    c.chart = Check4->isChecked();
    // A disabled box keeps its tick, so customers and suppliers count only while the chart is
    // ticked too: ticking Clienti and then unticking the chart copies no customers.
    c.customers = c.chart && Check1->isChecked();
    c.suppliers = c.chart && Check2->isChecked();
    c.articles = Check5->isChecked();
    // The wait cursor is set and restored under the same test, so each set has its restore; with
    // nothing ticked the copy runs without it.
    if (c.chart || c.articles) QApplication::setOverrideCursor(Qt::WaitCursor);
    const maintenance::CopyResult result = maintenance::CopyAccountsAndArticles(c);
    if (c.chart || c.articles) QApplication::restoreOverrideCursor();
    if (result == maintenance::CopyResult::NoArchives) {
        Beep();
        ShowMessage(QStringLiteral("Archivi non presenti"), MsgExclamation, QStringLiteral("Errore"));
        return;
    }
    // This result is reported but, with no return, the window still closes; any other result
    // closes it without a message.
    if (result == maintenance::CopyResult::NewAccountsThere) {
        Beep();
        ShowMessage(QStringLiteral("Operazione non effettuabile sono stati già inseriti nuovi conti."), MsgExclamation,
                    QStringLiteral("Errore"));
    }
    closeWindow();
}

TAVRO_REGISTER_WINDOW(copiapc)
