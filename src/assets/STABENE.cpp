// STABENE: prints asset cards, one asset, a category and class, or all
// ("Stampa schede beni ammortizzabili").
#include "assets/STABENE.h"

#include "assets/AssetPrints.h"
#include "assets/AssetWindows.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/RoutineTexts.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"

#include <QCheckBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace assets;

// The defaults are set after every connection exists. Ticking Check3 and Option1 therefore runs
// the toggle handlers, and the explicit enableFields settles the fields even if no toggle fires.
STABENE::STABENE(QWidget* parent)
    : windows::Form({.name = "STABENE", .title = QStringLiteral("Stampa schede beni ammortizzabili"),
                     .twipsSize = {6480, 5400}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Singolo bene"), {240, 120, 2400, 315});
    text17 = add<QLineEdit>("text17", QString(), {240, 480, 3600, 315});
    text17->setMaxLength(30);
    Option2 = add<QRadioButton>("Option2", QStringLiteral(" "), {240, 960, 300, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Categoria:"), {600, 960, 1200, 315});
    text2 = add<QLineEdit>("text2", QString(), {1800, 960, 3600, 315});
    Label3 = add<QLabel>("Label3", QStringLiteral("Classe:"), {600, 1380, 1200, 315});
    text3 = add<QLineEdit>("text3", QString(), {1800, 1380, 3600, 315});
    Option3 = add<QRadioButton>("Option3", QStringLiteral("Tutti i beni"), {240, 1860, 2400, 315});
    Check3 = add<QCheckBox>("Check3", QStringLiteral("Intestazione azienda completa"), {240, 2400, 4000, 315});
    Check4 = add<QCheckBox>("Check4", QStringLiteral("Numerazione fogli dal n.:"), {240, 2760, 3000, 315});
    text10 = add<QLineEdit>("text10", QString(), {3360, 2760, 900, 315});
    text10->setValidator(new QIntValidator(0, 99999, text10));
    Check5 = add<QCheckBox>("Check5", QStringLiteral("Stampa: ") + G.FiscalYear + QStringLiteral("/numero"),
                            {600, 3120, 3000, 315});
    Check40 = add<QCheckBox>("Check40", QStringLiteral("Stampa riga di note di ogni anno"), {240, 3480, 4000, 315});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 3840, 3000, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1680, 4560, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3240, 4560, 1320, 405});
    UseAssetLookup(text17);
    // Leaving text17 runs checkAsset. "Annulla" is exempt from that check, so it can close the
    // window past an unknown asset.
    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    checks_->add(text17, [this] { return checkAsset(); });
    // Choosing one asset or a category starts the numbering over unticked.
    for (QRadioButton* o : {Option1, Option2})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires for the button turned off as well as the one turned on. Only the one
            // turned on unticks the numbering, but both refresh the fields.
            if (on) Check4->setChecked(false);
            enableFields();
        });
    connect(Option3, &QRadioButton::toggled, this, [this] { enableFields(); });
    for (QCheckBox* c : {Check3, Check4}) connect(c, &QCheckBox::toggled, this, [this] { enableFields(); });
    connect(command1, &QPushButton::clicked, this, [this] { Print(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    text10->setText(QStringLiteral("1"));
    Check3->setChecked(true);
    Option1->setChecked(true);
    enableFields();
}

void STABENE::enableFields() {
    // The asset field is enabled only for a single asset, and category and class only for a group.
    // "Tutti i beni" enables neither.
    const bool single = Option1->isChecked(), group = Option2->isChecked();
    text17->setEnabled(single);
    for (QWidget* w : {static_cast<QWidget*>(text2), static_cast<QWidget*>(text3), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label3)})
        w->setEnabled(group);
    // Numbers go on cards only with a full heading; the year form only with numbers.
    if (!Check3->isChecked()) Check4->setChecked(false);
    // These steps form a chain. Unticking Check3 unticks and disables Check4. That disables the
    // start number and unticks and disables Check5.
    Check4->setEnabled(Check3->isChecked());
    const bool numbered = Check4->isChecked();
    text10->setEnabled(numbered);
    PaintFieldBack(text10, numbered);
    if (!numbered) Check5->setChecked(false);
    Check5->setEnabled(numbered);
}

// The check is run only for text17, as registered in the constructor.
bool STABENE::checkAsset() { return AssetFieldNamesAnAsset(text17); }

void STABENE::Print() {
    // An asset just typed and refused has beeped: no second beep for it.
    if (!checks_->leaveForSave()) return;
    // An empty start number also converts to 0, so it is refused the same way while numbering is
    // ticked.
    if (Check4->isChecked() && text10->text().toLongLong() == 0) {
        Beep();
        ShowMessage(QStringLiteral("Il numero di pagina iniziale non può essere zero"), MsgExclamation,
                    QStringLiteral("Errore"));
        return;
    }
    PrintAssetCards();
}

void STABENE::PrintAssetCards() {
    std::vector<AssetRecord> cards;
    if (Option1->isChecked()) {
        // An empty asset name prints nothing. A name not found only beeps.
        if (text17->text().isEmpty()) return;
        AssetRecord a;
        if (FindAssetByDescription(text17->text(), a) != vmx::Ok) {
            Beep();
            return;
        }
        cards.push_back(a);
    } else {
        const RegisterFilter filter{text2->text(), text3->text()};
        // "Tutti i beni" takes every asset. The group option keeps those matching the category and
        // class filter. Both keep the order of AssetsInOrder.
        for (const AssetRecord& a : AssetsInOrder())
            if (Option3->isChecked() || filter.matches(a)) cards.push_back(a);
    }
    const CardCompany company = CurrentCardCompany();
    CardOptions o;
    o.fullHeading = Check3->isChecked();
    o.rowNotes = Check40->isChecked();
    o.fiscalYear = G.FiscalYear;
    // A numbering style is set only when printing all assets with numbering ticked: YearSlash with
    // Check5, Signed without it.
    if (Option3->isChecked() && Check4->isChecked())
        o.numbering = Check5->isChecked() ? CardNumbering::YearSlash : CardNumbering::Signed;
    // The counter starts one below the start number and is raised before each card. For example, a
    // start of 5 with three cards gives 5, 6 and 7.
    qint64 number = text10->text().toLongLong() - 1;
    // The document breaks a long card where the paper ends; each card of a
    // walk begins on a page of its own.
    print::ReportPrinter printer(Check1->isChecked());
    printer.begin();
    printer.document().setDocName(windowTitle());
    for (size_t i = 0; i < cards.size(); ++i) {
        // Every card after the first starts on a new page.
        if (i > 0) printer.newPage();
        o.number = ++number;
        for (const QString& l : ComposeAssetCard(cards[i], o, company)) printer.document().printLine(l);
    }
    printer.finish();
}

TAVRO_REGISTER_WINDOW(STABENE)
