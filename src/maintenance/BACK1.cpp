// The backup window.
#include "maintenance/BACK1.h"

#include "company/CompanyChoice.h"
#include "company/CompanyRegister.h"
#include "maintenance/Backup.h"
#include "platform/CdWriter.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/RoutineTexts.h"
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
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

// Builds the controls at fixed twip positions, then fills them in an order that matters: the
// company list and current company first, then `companyChosen` to load that company's years, then
// the fiscal year, then the writer devices, and only then the proposed file name, so the name is
// built from the final company and year. Signals are connected last, so none of this setup
// triggers the handlers.
BACK1::BACK1(QWidget* parent)
    : windows::Dialog({.name = "BACK1", .title = QStringLiteral("Backup archivi"), .twipsSize = {9600, 6900},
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
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Multivolume"), {6480, 1560, 2880, 285});
    Check4 = add<QCheckBox>("Check4", QStringLiteral("Backup su masterizzatore "), {6480, 1890, 2880, 285});
    auto* driveLabel = add<QLabel>("Label6", QStringLiteral("Drive"), {6480, 2310, 2000, 255});
    cboDevices = add<QComboBox>("cboDevices", {6480, 2580, 2880, 330});
    auto* speedLabel = add<QLabel>("Label7", QStringLiteral("Velocità"), {6480, 3030, 2000, 255});
    cboWriteSpeed = add<QComboBox>("cboWriteSpeed", {6480, 3300, 1500, 330});
    auto* labelLabel = add<QLabel>("Label8", QStringLiteral("Etichetta di volume"), {6480, 3750, 2880, 255});
    text90 = add<QLineEdit>("text90", {6480, 4020, 2880, 315});
    ProgressBar1 = add<QProgressBar>("ProgressBar1", {240, 5550, 9120, 255});
    Label50 = add<QLabel>("Label50", {240, 5850, 9120, 255});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2760, 6300, 1335, 375});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {5400, 6300, 1335, 375});
    // The disc and folder groups are switched together by `discOption`. `findChild` can return
    // null for the two labels, which is why `discOption` tests each folder control before using
    // it.
    discControls_ = {cboDevices, cboWriteSpeed, text90};
    discLabels_ = {driveLabel, speedLabel, labelLabel};
    folderControls_ = {Drive1, Dir1, findChild<QLabel*>(QStringLiteral("Label4")), findChild<QLabel*>(QStringLiteral("Label5"))};
    // Where the machine is "Vista" the CD is not offered.
    if (G.WindowsVersionName == QLatin1String("Vista")) {
        Check4->hide();
        for (QWidget* w : discControls_ + discLabels_) w->hide();
    }
    // The disc controls stay disabled until Check4 is clicked. Where they are hidden, they are
    // disabled as well.
    for (QWidget* w : discControls_ + discLabels_) w->setEnabled(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    check2->setChecked(true);

    lists_ = new FolderLists(Drive1, Dir1);
    // The proposal is the data folder's parent when that parent is a writable folder and not the
    // root. Otherwise it is the home folder.
    lists_->proposeFolder(maintenance::ProposedBackupFolder(G.DataPath));
    Combo1->addItems(company::CompanyNames());
    CompanyRecord current;
    // A return of 0 is taken as found. When the current company is not found, or its name is not
    // in the list, Combo1 keeps whatever entry it already shows.
    if (company::FindCompanyByCode(G.CompanyCode, current) == 0) {
        const int i = Combo1->findText(current.companyName);
        if (i >= 0) Combo1->setCurrentIndex(i);
    }
    // `companyChosen` preselects the current calendar year. The next two lines then replace that
    // with `G.FiscalYear` when the list holds it.
    companyChosen();
    const int year = Combo2->findText(G.FiscalYear);
    if (year >= 0) Combo2->setCurrentIndex(year);
    FillWriterDevices();
    nameFromChoice(true);

    connect(Combo1, &QComboBox::activated, this, [this](int) { companyChosen(); });
    connect(Combo2, &QComboBox::activated, this, [this](int) { nameFromChoice(true); });
    // Checking the whole data folder gives a fixed name. Unchecking it rebuilds the name without
    // "archivi", e.g. "Backup Rossi 2023".
    connect(Check3, &QCheckBox::clicked, this, [this](bool on) {
        if (on) text1->setText(QStringLiteral("Backup archivi directory Tavro"));
        else nameFromChoice(false);
    });
    connect(Check4, &QCheckBox::clicked, this, &BACK1::discOption);
    connect(cboDevices, &QComboBox::activated, this, [this](int index) {
        // A device the writer refuses leaves `WriterDeviceIndex` at -1, and `run` then refuses a
        // disc backup. The speeds are refilled either way.
        WriterDeviceIndex = platform::cdWriter().selectDevice(index) ? index : -1;
        FillWriteSpeeds();
    });
    connect(Drive1, &QComboBox::currentTextChanged, this, [this](const QString& drive) {
        // Choosing drive A: checks Multivolume. Choosing another drive never unchecks it.
        if (drive == QLatin1String("A:") || drive == QLatin1String("a:")) Check1->setChecked(true);
    });
    connect(command1, &QPushButton::clicked, this, &BACK1::run);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

QString BACK1::destination() const { return lists_->openFolder(); }
bool BACK1::openDestination(const QString& folder) { return lists_->openFolderAt(folder); }

// The index is reset first, so with no device at all it stays -1 and the speed list gets only
// "Default".
void BACK1::FillWriterDevices() {
    cboDevices->clear();
    WriterDeviceIndex = -1;
    for (const platform::CdDevice& d : platform::cdWriter().devices())
        cboDevices->addItem(d.drive + QStringLiteral(": ") + d.description);
    if (cboDevices->count() > 0) {
        cboDevices->setCurrentIndex(0);
        WriterDeviceIndex = platform::cdWriter().selectDevice(0) ? 0 : -1;
    }
    FillWriteSpeeds();
}

void BACK1::FillWriteSpeeds() {
    cboWriteSpeed->clear();
    // The top speed is asked for only when a device was accepted; otherwise 0 is used.
    const int top = WriterDeviceIndex >= 0 ? platform::cdWriter().topSpeed() : 0;
    // `WriteSpeeds` gives nothing for a top below 1, so "Default" with data 0 is the only entry.
    // With top 12 the list is 12x, 8x, 4x, 2x, 1x: steps of 4 down to 4, then halving, where 0.5
    // rounds to 0 and ends the loop.
    if (top < 1) cboWriteSpeed->addItem(QStringLiteral("Default"), 0);
    for (int n : maintenance::WriteSpeeds(top)) cboWriteSpeed->addItem(QString::number(n) + QLatin1Char('x'), n);
    if (cboWriteSpeed->count() > 0) cboWriteSpeed->setCurrentIndex(0);
}

// Turning the disc on disables the folder choice and forces a single volume. Turning it off
// re-enables Multivolume but leaves it unchecked.
void BACK1::discOption(bool on) {
    for (QWidget* w : discControls_ + discLabels_) w->setEnabled(on);
    for (QWidget* w : folderControls_)
        if (w) w->setEnabled(!on);
    Check1->setChecked(false);
    Check1->setEnabled(!on);
}

// The source is the temporary zip that `run` made under Temp. On the disc, it goes to the root
// under the chosen name.
bool BACK1::StartDiscWrite() {
    platform::CdWriteRequest request;
    request.file = DiscFileBase + QStringLiteral(".zip");
    request.discPath = QStringLiteral("\\") + text1->text() + QStringLiteral(".zip");
    request.volumeLabel = text90->text();
    request.speed = cboWriteSpeed->currentData().toInt();
    platform::CdWriteEvents events;
    // The writer calls back later. The guard makes every event that arrives after the window is
    // gone do nothing.
    QPointer<BACK1> self(this);
    events.progress = [self](int percent) {
        if (!self) return;
        // The writer's percent fills only half the bar; the completed event then sets the bar
        // full.
        self->ProgressBar1->setValue(percent / 2);
        QApplication::processEvents();
    };
    events.completed = [self] {
        if (!self) return;
        self->ProgressBar1->setValue(self->ProgressBar1->maximum());
        self->endOfDiscWrite();
        ShowMessage(QStringLiteral("Operazione di scrittura su CD completata"), MsgInformation, QString());
    };
    events.error = [self](int kind, int extended, const QString& data) {
        if (!self) return;
        self->endOfDiscWrite();
        ShowMessage(CdWriterErrorText(kind, extended, data), MsgExclamation,
                    QStringLiteral("Operazione di scrittura non effettuata causa errore"));
    };
    return platform::cdWriter().startWrite(request, events);
}

// `writing_` makes the restore run at most once for each start. This matches the single
// `setOverrideCursor` in `run`, even if both the error and completed events arrive, or the start
// fails.
void BACK1::endOfDiscWrite() {
    if (!writing_) return;
    writing_ = false;
    QApplication::restoreOverrideCursor();
    command1->setEnabled(true);
    Command2->setEnabled(true);
    Label50->clear();
    ProgressBar1->setValue(0);
}

// An empty company leaves the year list as it was.
void BACK1::companyChosen() {
    if (Combo1->currentText().isEmpty()) return;
    Combo2->clear();
    const QStringList years = company::ListCompanyYears(Combo1->currentText());
    Combo2->addItems(years);
    // When the current calendar year is not in the list, `indexOf` gives -1 and no year is
    // selected. The proposed name then ends with a space.
    Combo2->setCurrentIndex(int(years.indexOf(QString::number(QDate::currentDate().year()))));
    nameFromChoice(true);
}

void BACK1::nameFromChoice(bool withArchivi) {
    text1->setText((withArchivi ? QStringLiteral("Backup archivi ") : QStringLiteral("Backup ")) + Combo1->currentText() +
                   QLatin1Char(' ') + Combo2->currentText());
}

// Validates the choice, makes the zip, reports, and records a whole backup. For the disc, it then
// hands the temporary zip to the writer.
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
        PutCursorBack(text1);
        return;
    }
    // The dot is refused too, because ".zip" is always added here.
    if (maintenance::BackupNameRefused(name)) {
        Beep();
        ShowMessage(QStringLiteral("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \""),
                    48, QStringLiteral("Errore"));
        PutCursorBack(text1);
        return;
    }
    const bool disc = Check4->isChecked();
    if (disc) {
        // Both disc checks come before anything is written.
        if (WriterDeviceIndex == -1) {
            ShowMessage(QStringLiteral("Non esiste, o non è stato selezionato, un masterizzatore supportato"), MsgInformation,
                        QString());
            return;
        }
        if (!platform::cdWriter().writableDisc()) {
            ShowMessage(QStringLiteral("Inserire un CD registrabile prima di proseguire"), MsgInformation, QString());
            return;
        }
    }
    QString code;
    CompanyRecord chosen;
    company::FindCompanyByName(companyName, code, chosen);
    // The fields in order: data folder, company code, year, common archives, whole folder.
    maintenance::BackupChoice choice{G.DataPath, code, year, check2->isChecked(), Check3->isChecked()};
    QString zipFile;
    if (disc) {
        // The disc takes a temporary backup file of the data folder.
        QDir().mkpath(G.DataPath + QStringLiteral("Temp"));
        DiscFileBase = G.DataPath + QStringLiteral("Temp/") + name;
        zipFile = DiscFileBase + QStringLiteral(".zip");
    } else {
        QString folder = destination();
        if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
        zipFile = folder + name + QStringLiteral(".zip");
    }
    const QString drive = lists_->driveText();
    // Drive A: forces Multivolume even if the operator unchecked it. The disc then forces it off,
    // since the writer takes a single file.
    if (drive == QLatin1String("a:") || drive == QLatin1String("A:")) Check1->setChecked(true);
    if (disc) Check1->setChecked(false);
    choice.multiVolume = Check1->isChecked();
    if (disc) {
        Label50->setText(QStringLiteral("Compressione file"));
        QApplication::processEvents();
    }
    const maintenance::BackupResult result = maintenance::RunBackup(
        choice, zipFile,
        [this](int v) {
            ProgressBar1->setValue(v);
            QApplication::processEvents();
        },
        [](const QString& text) { return ShowMessage(text, MsgInformation, QStringLiteral("Tavro")) == AnswerOk; });
    const bool done = result == maintenance::BackupResult::Done;
    // A cancelled backup that is not going to disc also gets the generic failure message below.
    if (result == maintenance::BackupResult::Cancelled)
        ShowMessage(QStringLiteral("Il backup è stato annullato"), MsgExclamation, QStringLiteral("Tavro"));
    // A disc backup that succeeded is reported only later, by the writer's completed or error
    // event.
    if (!disc) {
        Beep();
        if (done) ShowMessage(maintenance::BackupDoneMessage(zipFile), MsgInformation, QString());
        else ShowMessage(QStringLiteral("Il backup non è stato effettuato"), MsgExclamation, QString());
    } else if (!done) {
        Beep();
        ShowMessage(QStringLiteral("L'operazione di compressione file non è stata effettuata. La scrittura su disco non sarà "
                                   "effettuata."),
                    MsgExclamation, QString());
    }
    ProgressBar1->setValue(0);
    Label50->clear();
    // Only a backup that is whole is recorded; with the disc, as soon as the
    // zip is made.
    if (done) maintenance::RecordBackup(G.TodayText, companyName);
    // The buttons stay disabled and the wait cursor stays on until `endOfDiscWrite`. `writing_`
    // must be set before the start, or that call would return at once.
    if (disc && done) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        writing_ = true;
        command1->setEnabled(false);
        Command2->setEnabled(false);
        Label50->setText(QStringLiteral("Scrittura su disco"));
        if (!StartDiscWrite()) {
            // Nothing will come from the writer: the window is the
            // operator's again.
            endOfDiscWrite();
            ShowMessage(QStringLiteral("Disc Write could not be started."), MsgStop, QString());
        }
    }
}

TAVRO_REGISTER_WINDOW(BACK1)
