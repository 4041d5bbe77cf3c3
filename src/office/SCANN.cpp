// SCANN: page image acquisition.
#include "office/SCANN.h"

#include "platform/Platform.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/Workstation.h"
#include "shared/print/SpinButton.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

SCANN::SCANN(QWidget* parent)
    : windows::Dialog({.name = "SCANN", .title = QStringLiteral("Acquisizione immagine"), .twipsSize = {9720, 7200},
                       .placement = windows::Placement::Screen, .unloadOnClose = true, .editMenu = true},
                      parent) {
    add<QLabel>("Label1", QStringLiteral("Twain device"), {120, 120, 3600, 255});
    Combo1 = add<QComboBox>("Combo1", {120, 360, 3600, 315});
    fields_ = office::MakeDocumentFields(this, 780, &command11);
    text1 = fields_.folder;
    Option1 = fields_.purchase;
    Option2 = fields_.sale;
    text3 = fields_.number;
    text2 = fields_.series;
    add<QLabel>("Label5", QStringLiteral("Numero pagine totali:"), {120, 2430, 1980, 255});
    Combo2 = add<QComboBox>("Combo2", {2160, 2400, 900, 315});
    for (int i = 1; i <= 99; ++i) Combo2->addItem(QString::number(i));
    text50 = add<QLineEdit>("text50", QStringLiteral("1"), {3120, 2400, 480, 315});
    text50->hide();
    Label4 = add<QLabel>("Label4", QStringLiteral("Pagina 1"), {120, 2910, 1800, 255});
    Command13 = add<QPushButton>("Command13", QStringLiteral("Acq&uisisce"), {120, 3420, 1740, 420});
    Command12 = add<QPushButton>("Command12", QStringLiteral("&Registra"), {1980, 3420, 1740, 420});
    Command9 = add<QPushButton>("Command9", QStringLiteral("Ruota"), {120, 3960, 1740, 420});
    command1 = add<QPushButton>("command1", QStringLiteral("&Annulla"), {1980, 3960, 1740, 420});
    add<QLabel>("Label7", QStringLiteral("Zoom"), {120, 4620, 720, 255});
    CSSpin1 = add<print::SpinButton>("CSSpin1", {900, 4530, 285, 420});
    Label8 = add<QLabel>("Label8", {1260, 4620, 720, 255});
    Lead1 = add<office::PageDisplay>("Lead1", {3900, 120, 5700, 6960});

    office::ConnectZoom(CSSpin1, Lead1, Label8);
    connect(Command13, &QPushButton::clicked, this, &SCANN::acquire);
    connect(Command12, &QPushButton::clicked, this, &SCANN::store);
    connect(Command9, &QPushButton::clicked, this, [this] { Lead1->turn(); });
    connect(command1, &QPushButton::clicked, this, &SCANN::close);
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int i) { pages_.setTotal(i + 1); });

    listSources();
    Combo2->setCurrentIndex(0);
    showCurrentPage();
    text1->setText(office::AcquisitionFolder(G.param.rb.imageFolder, G.DataPath, ProgramFolder()));
    if (G.ImageFromDocument == 1) fields_.takeHandOver(G.ImageDocumentNumber, G.ImageDocumentSide);
    // Typing starts in the folder, not in the list of sources.
    text1->setFocus();
}

// Asking the machine for its scanners takes a good part of a second even
// with none attached, so the window does not wait for it: the sources are
// listed on a thread of their own and come into the list when they are found.
void SCANN::listSources() {
    listed_ = std::make_shared<QStringList>();
    auto* thread = QThread::create([found = listed_, &machine = platform::current()] { *found = machine.scanSources(); });
    listing_ = thread;
    connect(thread, &QThread::finished, this, &SCANN::takeSources);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

// A listing still under way is let finish: the platform it asks may not
// outlive the window (a test's recorder).
SCANN::~SCANN() {
    if (listing_) listing_->wait();
}

// The sources in the machine's order, the first chosen.
void SCANN::takeSources() {
    if (sourcesIn_) return;
    if (listing_) listing_->wait();
    sourcesIn_ = true;
    Combo1->addItems(*listed_);
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    emit sourcesListed();
}

void SCANN::showCurrentPage() {
    text50->setText(QString::number(pages_.current()));
    Label4->setText(QStringLiteral("Pagina ") + QString::number(pages_.current()));
}

void SCANN::acquire() {
    const QString failed = QStringLiteral("Si è verificato un errore nell'acquisizione dell'immagine");
    // Pressed before the sources are in: they are waited for.
    takeSources();
    if (Combo1->currentText().isEmpty()) {
        office::PageWarn(QStringLiteral("Non è stato trovato un device Twain"));
        return;
    }
    QImage page;
    const int result = platform::current().acquirePage(Combo1->itemText(Combo1->currentIndex()), page);
    if (result < 0) {
        // The source could not be used at all: the focus stays.
        office::PageWarn(failed);
        return;
    }
    if (result == 0) Lead1->setImage(page);
    else office::PageWarn(failed);
    Command12->setFocus();
}

void SCANN::store() {
    if (!Lead1->hasImage()) {
        office::PageWarn(QStringLiteral("Non esiste l'immagine da registrare"));
        return;
    }
    const QString folder = text1->text();
    const QString wrong = office::DocumentFieldsMessage(folder, fields_.side(), fields_.documentNumber());
    if (!wrong.isEmpty()) {
        office::PageWarn(wrong);
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        office::PageWarn(QStringLiteral("Il percorso non esiste"));
        return;
    }
    const double format = G.param.rb.imageFormat;
    if (office::PageImageExtension(format).isEmpty()) {
        // Parameters never saved: no page is written without its format.
        office::PageWarn(QStringLiteral("Il formato delle immagini non è stato scelto nei parametri"));
        return;
    }
    office::PageWaitCursor wait;
    const QString file = office::PageImageFileName(folder, G.FiscalYear, G.CompanyCode, fields_.side(),
                                                   fields_.seriesDigit(), fields_.documentNumber(), pages_.total(),
                                                   pages_.current(), format);
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink()) {
        if (ShowMessage(QStringLiteral("Il file già esiste. Registrare lo stesso?"), MsgYesNoDefaultNo, QString()) !=
            AnswerYes)
            return;
    }
    if (!office::WritePageImage(Lead1->image(), file, format)) {
        wait.restore();
        office::PageWarn(QStringLiteral("Si è verificato un errore nella scrittura del file"));
        return;
    }
    wait.restore();
    Lead1->clear();
    switch (pages_.stored(G.ImageFromDocument == 1)) {
    case office::PageAcquisition::AfterStore::Close:
        G.ImageFromDocument = 0;
        close();
        return;
    case office::PageAcquisition::AfterStore::Reset:
        showCurrentPage();
        text3->clear();
        Combo2->setCurrentIndex(0);
        text3->setFocus();
        return;
    case office::PageAcquisition::AfterStore::NextPage:
        showCurrentPage();
        Command13->setFocus();
        return;
    case office::PageAcquisition::AfterStore::Same: return;
    }
}

void SCANN::closeEvent(QCloseEvent* e) {
    // However the window ends, a later opening from the menu never fills in
    // this document again.
    G.ImageFromDocument = 0;
    windows::Dialog::closeEvent(e);
}

void SCANN::done(int result) {
    G.ImageFromDocument = 0;
    windows::Dialog::done(result);
}

TAVRO_REGISTER_WINDOW(SCANN)
