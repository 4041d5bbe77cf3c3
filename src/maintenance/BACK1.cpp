// The backup window.
#include "maintenance/BACK1.h"

#include "company/CompanyChoice.h"
#include "company/CompanyRegister.h"
#include "maintenance/Backup.h"
#include "shared/Messages.h"
#include "shared/SCANN2.h"
#include "shared/State.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

BACK1::BACK1(QWidget* parent)
    : windows::Dialog({.name = "BACK1", .title = QStringLiteral("Backup archivi"), .twipsSize = {6600, 6900},
                       .placement = windows::Placement::Screen, .editMenu = true},
                      parent) {
    add<QLabel>("Label1", QStringLiteral("Azienda"), {240, 120, 2000, 255});
    Combo1 = add<QComboBox>("Combo1", {240, 390, 4200, 330});
    add<QLabel>("Label2", QStringLiteral("Anno"), {4680, 120, 1500, 255});
    Combo2 = add<QComboBox>("Combo2", {4680, 390, 1560, 330});
    Combo1->setEditable(true);
    Combo2->setEditable(true);
    add<QLabel>("Label3", QStringLiteral("Nome file di backup"), {240, 840, 3000, 255});
    text1 = add<QLineEdit>("text1", {240, 1110, 6000, 315});
    check2 = add<QCheckBox>("check2", QStringLiteral("Backup degli archivi comuni"), {240, 1560, 6000, 285});
    Check3 = add<QCheckBox>("Check3", QStringLiteral("Backup di tutti gli archivi della directory di Tavro "),
                            {240, 1890, 6000, 285});
    add<QLabel>("Label4", QStringLiteral("Unità"), {240, 2310, 2000, 255});
    Drive1 = add<QComboBox>("Drive1", {240, 2580, 6000, 330});
    add<QLabel>("Label5", QStringLiteral("Directory"), {240, 3030, 2000, 255});
    Dir1 = add<QListWidget>("Dir1", {240, 3300, 6000, 2115});
    ProgressBar1 = add<QProgressBar>("ProgressBar1", {240, 5550, 6000, 255});
    Label50 = add<QLabel>("Label50", {240, 5850, 6000, 255});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1320, 6300, 1335, 375});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3840, 6300, 1335, 375});
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    check2->setChecked(true);

    lists_ = new FolderLists(Drive1, Dir1);
    Combo1->addItems(company::CompanyNames());
    CompanyRecord current;
    if (company::FindCompanyByCode(G.CompanyCode, current) == 0) {
        const int i = Combo1->findText(current.companyName);
        if (i >= 0) Combo1->setCurrentIndex(i);
    }
    companyChosen();
    const int year = Combo2->findText(G.FiscalYear);
    if (year >= 0) Combo2->setCurrentIndex(year);
    nameFromChoice(true);

    connect(Combo1, &QComboBox::activated, this, [this](int) { companyChosen(); });
    connect(Combo2, &QComboBox::activated, this, [this](int) { nameFromChoice(true); });
    connect(Check3, &QCheckBox::clicked, this, [this](bool on) {
        if (on) text1->setText(QStringLiteral("Backup archivi directory Tavro"));
        else nameFromChoice(false);
    });
    connect(command1, &QPushButton::clicked, this, &BACK1::run);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

QString BACK1::destination() const { return lists_->openFolder(); }
bool BACK1::openDestination(const QString& folder) { return lists_->openFolderAt(folder); }

void BACK1::companyChosen() {
    if (Combo1->currentText().isEmpty()) return;
    Combo2->clear();
    const QStringList years = company::ListCompanyYears(Combo1->currentText());
    Combo2->addItems(years);
    Combo2->setCurrentIndex(int(years.indexOf(QString::number(QDate::currentDate().year()))));
    nameFromChoice(true);
}

void BACK1::nameFromChoice(bool withArchivi) {
    text1->setText((withArchivi ? QStringLiteral("Backup archivi ") : QStringLiteral("Backup ")) + Combo1->currentText() +
                   QLatin1Char(' ') + Combo2->currentText());
}

void BACK1::run() {
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    const QString companyName = Combo1->currentText(), year = Combo2->currentText(), name = text1->text();
    if (companyName.isEmpty() || year.isEmpty()) {
        Beep();
        return;
    }
    if (name.isEmpty()) {
        Beep();
        text1->setFocus();
        return;
    }
    if (maintenance::BackupNameRefused(name)) {
        Beep();
        ShowMessage(QStringLiteral("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \""),
                    48, QStringLiteral("Errore"));
        text1->setFocus();
        return;
    }
    QString code;
    CompanyRecord chosen;
    company::FindCompanyByName(companyName, code, chosen);
    const maintenance::BackupChoice choice{G.DataPath, code, year, check2->isChecked(), Check3->isChecked()};
    QString folder = destination();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const maintenance::BackupResult result = maintenance::RunBackup(choice, folder + name + QStringLiteral(".zip"), [this](int v) {
        ProgressBar1->setValue(v);
        QApplication::processEvents();
    });
    // Only a backup that is whole is recorded.
    if (result == maintenance::BackupResult::Done) maintenance::RecordBackup(G.TodayText, companyName);
    Beep();
    if (result == maintenance::BackupResult::Done) ShowMessage(QStringLiteral("Operazione effettuata"), 64, QString());
    else ShowMessage(QStringLiteral("Il backup non è stato effettuato"), 48, QString());
    ProgressBar1->setValue(0);
    Label50->clear();
}

TAVRO_REGISTER_WINDOW(BACK1)
