// VISBENE: shows one asset with its depreciation plan, changing nothing
// ("Bene ammortizzabile").
#include "assets/VISBENE.h"

#include "assets/AssetWindows.h"
#include "assets/Assets.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/RoutineTexts.h"
#include "shared/archive/Vmx.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>

using namespace assets;

namespace {
// A value drawn like an entry field, under its caption.
QLabel* value(windows::Form* w, const char* name, const QString& caption, windows::TwipsRect r,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    // The caption is placed in a 240-twip strip directly above the value, with the same left edge
    // and width. An empty caption makes no label at all.
    if (!caption.isEmpty()) windows::Make<QLabel>(w, "", caption, windows::TwipsRect{r.left, r.top - 240, r.width, 240});
    auto* l = windows::Make<QLabel>(w, name, QString(), r);
    // Record text is shown literally, so characters in a description are never taken as markup.
    l->setTextFormat(Qt::PlainText);
    // Filling with the palette's Base colour, drawing in Text and adding a panel frame makes the
    // read-only label look like an entry field.
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
    l->setForegroundRole(QPalette::Text);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(align);
    return l;
}
}  // namespace

// The window is read-only. Its twelve labels and the plan grid are filled only by ShowAsset.
// text17 is the one field that takes typing, and it gets the focus when the window opens.
VISBENE::VISBENE(QWidget* parent)
    : windows::Form({.name = "VISBENE", .title = QStringLiteral("Bene ammortizzabile"), .twipsSize = {11520, 7800},
                     .placement = windows::Placement::Own, .unloadOnClose = true, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    Label101 = value(this, "Label101", QStringLiteral("Descrizione"), {120, 360, 5400, 315});
    // Label300 has no caption and no field look. It stays empty unless the asset shown is
    // disposed.
    Label300 = add<QLabel>("Label300", QString(), {5640, 360, 2400, 315});
    Label102 = value(this, "Label102", QStringLiteral("Categoria"), {120, 960, 3600, 315});
    Label103 = value(this, "Label103", QStringLiteral("Classe"), {3840, 960, 3600, 315});
    Label104 = value(this, "Label104", QStringLiteral("Data"), {120, 1560, 1300, 315});
    Label105 = value(this, "Label105", QStringLiteral("Documento"), {1560, 1560, 2160, 315});
    Label106 = value(this, "Label106", QStringLiteral("Importo"), {3840, 1560, 1900, 315}, right);
    Label107 = value(this, "Label107", QStringLiteral("Importo già ammort."), {120, 2160, 1900, 315}, right);
    Label108 = value(this, "Label108", QStringLiteral("Importo da ammort."), {2160, 2160, 1900, 315}, right);
    Label109 = value(this, "Label109", QStringLiteral("%"), {4200, 2160, 800, 315}, Qt::AlignCenter);
    Label200 = add<QLabel>("Label200", QString(), {5160, 2160, 2600, 315});
    Label110 = value(this, "Label110", QStringLiteral("Note"), {120, 2760, 8000, 315});
    // Label300 was made with add rather than value, so its plain-text format is set here.
    Label300->setTextFormat(Qt::PlainText);
    TDBGrid1 = new PlanGrid(ViewGridSetup(), this);
    TDBGrid1->setGeometry(windows::TwipsRect{120, 3240, 11160, 3600}.pixels());
    // Both panes of the grid refuse focus, so the keyboard never leaves text17 for the plan.
    TDBGrid1->left()->setFocusPolicy(Qt::NoFocus);
    TDBGrid1->right()->setFocusPolicy(Qt::NoFocus);
    add<QLabel>("Label17", QStringLiteral("Bene ammortizzabile"), {120, 6960, 3600, 240});
    text17 = add<QLineEdit>("text17", QString(), {120, 7200, 3600, 315});
    text17->setMaxLength(30);
    // A choice made in the asset lookup shows the asset at once. The field check added next covers
    // a description typed by hand.
    UseAssetLookup(text17, [this] { ShowAsset(); });
    auto* checks = new FieldChecks(this);
    // The check returns ShowAsset's result, so an unknown description makes the check fail instead
    // of passing silently.
    checks->add(text17, [this] { return ShowAsset(); });
    text17->setFocus();
}

bool VISBENE::ShowAsset() {
    ClearStatusHint();
    // An empty field passes and changes nothing, so the last asset shown stays on screen.
    if (text17->text().isEmpty()) return true;
    AssetRecord a;
    if (FindAssetByDescription(text17->text(), a) != vmx::Ok) {
        // On a failed lookup the typed text and the asset already shown are both kept, which lets
        // the operator correct the description.
        Beep();
        return false;
    }
    // Only a stored value of exactly 1 counts as disposed; any other value shows nothing.
    Label300->setText(a.disposedFlag == 1 ? QStringLiteral("Bene dismesso") : QString());
    Label101->setText(a.description);
    Label102->setText(a.category);
    Label103->setText(a.assetClass);
    Label104->setText(a.purchaseDate);
    Label105->setText(a.documentRef);
    Label106->setText(FormatAmount(a.purchaseAmount));
    Label107->setText(FormatAmount(a.amountAlreadyDepreciated));
    Label108->setText(FormatAmount(a.amountToDepreciate));
    // The rate is shown with two decimals, for example 12.5 as "12.50".
    Label109->setText(FormatNumber(a.depreciationRate, QStringLiteral("#0.00")));
    Label200->setText(a.halfFirstYear == 1 ? QStringLiteral("Riduzione 50% primo anno") : QString());
    Label110->setText(a.assetNote);
    TDBGrid1->setCaption(a.manualPlanFlag == 1 ? QStringLiteral("Piano ammortamento (registrato manualmente)")
                                               : QStringLiteral("Piano ammortamento"));
    // The marks are placed on the model before the plan is loaded into the grid.
    TDBGrid1->model()->marks() = MarksFromRecord(a);
    TDBGrid1->setPlan(PlanFromRecord(a));
    // The field is cleared only after a successful display, ready for the next description.
    text17->clear();
    return true;
}

TAVRO_REGISTER_WINDOW(VISBENE)
