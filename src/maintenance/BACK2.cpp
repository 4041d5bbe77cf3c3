// The restore window.
#include "maintenance/BACK2.h"

#include "maintenance/Restore.h"
#include "platform/Platform.h"
#include "shared/Catalogue.h"
#include "shared/DataLocks.h"
#include "shared/EntryFields.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

BACK2::BACK2(QWidget* parent)
    : windows::Dialog({.name = "BACK2", .title = QStringLiteral("Ripristino archivi"), .twipsSize = {7200, 6000},
                       .placement = windows::Placement::Screen},
                      parent) {
    add<QLabel>("Label2", QStringLiteral("Attenzione: gli archivi saranno sostituiti con quelli di backup"),
                {240, 120, 6720, 255});
    add<QLabel>("Label1", QStringLiteral("Unità e nome file di backup"), {240, 480, 4000, 255});
    text1 = add<QLineEdit>("text1", {240, 750, 5280, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("&Sfoglia"), {5640, 720, 1335, 375});
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Posizione originale"), {240, 1260, 3000, 285});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Directory alternativa"), {240, 1590, 3000, 285});
    text2 = add<QLineEdit>("text2", {240, 1920, 5280, 315});
    Command4 = add<QPushButton>("Command4", QStringLiteral("S&foglia"), {5640, 1890, 1335, 375});
    // The caption is longer than a line: the box carries it as its name and
    // a label beside it shows it wrapped.
    const QString registerCaption = QStringLiteral(
        "Ripristina dati elenco aziende: questa funzione effettua il ripristino anche dei file delle scelte iniziali "
        "relativi a tutte le aziende aperte nel programma. Tale funzione non deve essere selezionata se sono state create "
        "o cancellate altre aziende dopo aver eseguito la copia di backup. Per ulteriori informazioni consultare il "
        "manuale d'uso.");
    // The box has no text of its own. Its accessible name and tooltip carry the full caption, and
    // Label3 shows it wrapped.
    Check1 = add<QCheckBox>("Check1", {240, 2430, 300, 285});
    Check1->setAccessibleName(registerCaption);
    Check1->setToolTip(registerCaption);
    auto* caption = add<QLabel>("Label3", registerCaption, {600, 2430, 6360, 1500});
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgressBar1 = add<QProgressBar>("ProgressBar1", {240, 4140, 6720, 255});
    Command2 = add<QPushButton>("Command2", QStringLiteral("OK"), {1680, 4800, 1335, 375});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Annulla"), {4200, 4800, 1335, 375});
    // By default the restore goes to the original place, with the company register.
    Option1->setChecked(true);
    text2->setEnabled(false);
    Check1->setChecked(true);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    connect(command1, &QPushButton::clicked, this, [this] {
        text1->setText(platform::current().chooseOpenFile(QString(), QString(), QStringLiteral("Backup (*.zip)")));
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        // The folder is cleared first, so closing SCANN2 without a choice, or SCANN2 not being
        // registered, leaves the field empty.
        G.SelectedFolder.clear();
        if (windows::isRegistered(QStringLiteral("SCANN2"))) windows::open(QStringLiteral("SCANN2"), windows::Modality::Modal);
        text2->setText(G.SelectedFolder);
    });
    connect(Option1, &QRadioButton::clicked, this, [this] { text2->setEnabled(false); });
    connect(Option2, &QRadioButton::clicked, this, [this] { text2->setEnabled(true); });
    connect(Command2, &QPushButton::clicked, this, &BACK2::run);
    connect(Command3, &QPushButton::clicked, this, [this] { closeWindow(); });
}

namespace {

// Reopens the archives that `CloseMainArchives` closed. `run` calls it on each path after the
// restore, whether the files were in use or the restore finished or failed.
void reopenMainArchives() {
    OpenArchiveAt(G.civa, QStringLiteral("civa"), 9, 112);
    OpenArchiveAt(G.dataz, QStringLiteral("dataz"), 3, 113);
    OpenArchiveAt(G.ct, QStringLiteral("ct"), 2, 1304);
    OpenArchiveAt(G.pc, QStringLiteral("pc"), 1, 1305);
    OpenArchiveAt(G.pr, QStringLiteral("pr"), 4, 1302);
}

}  // namespace

// Validates the fields, closes the main archives, runs the restore, and reports the outcome. It
// reopens the archives, logs a successful restore, and closes the window.
void BACK2::run() {
    if (text1->text().isEmpty()) {
        Beep();
        PutCursorBack(text1);
        return;
    }
    const bool elsewhere = Option2->isChecked();
    // An alternative folder must be an existing directory. A file or a missing path sends the
    // cursor back to text2.
    if (elsewhere && (text2->text().isEmpty() || !QFileInfo(text2->text()).isDir())) {
        Beep();
        PutCursorBack(text2);
        return;
    }
    // The main archives are closed so their files can be replaced. Every return after this point
    // reopens them first.
    CloseMainArchives();
    maintenance::RestoreChoice choice;
    choice.dataPath = G.DataPath;
    choice.zipFile = text1->text();
    choice.alternativeFolder = elsewhere ? text2->text() : QString();
    choice.withRegister = Check1->isChecked();
    // OK at a disk prompt goes on to the next volume. Any other answer stops the join of the
    // volumes.
    const auto askVolume = [](const QString& text) {
        return ShowMessage(text, MsgInformation, QStringLiteral("Tavro")) == AnswerOk;
    };
    const maintenance::RestoreOutcome outcome = maintenance::RunRestore(
        choice,
        [this](int v) {
            ProgressBar1->setValue(v);
            QApplication::processEvents();
        },
        askVolume);
    // The files are held elsewhere: the archives are reopened and the window stays open, so the
    // operator can try again.
    if (outcome.result == maintenance::RestoreResult::InUse) {
        reopenMainArchives();
        Beep();
        ShowMessage(datalocks::InUseMessage(), MsgExclamation, QStringLiteral("Attenzione"));
        return;
    }
    const bool done = outcome.result == maintenance::RestoreResult::Done;
    const QString text = maintenance::RestoreMessage(outcome);
    Beep();
    ShowMessage(text, done ? MsgInformation : MsgExclamation, QString());
    reopenMainArchives();
    // Only a restore that is Done is logged. The text tells whether the company register was
    // restored, and ends with the backup file's name.
    if (done) {
        G.PendingLogText = (Check1->isChecked() ? QStringLiteral("Effettuato ripristino dati (con dataz) ")
                                                : QStringLiteral("Effettuato ripristino dati (senza dataz) ")) +
                           text1->text();
        AppendErrorLog();
    }
    // The window closes after every outcome except InUse, failures included.
    closeWindow();
}

TAVRO_REGISTER_WINDOW(BACK2)
