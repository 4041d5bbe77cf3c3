// PIANOBENE: an asset's depreciation plan typed by hand, row by row
// ("Registrazione manuale piano ammortamento").
#include "assets/PIANOBENE.h"

#include "assets/AssetWindows.h"
#include "assets/Assets.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/RoutineTexts.h"
#include "shared/archive/Vmx.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace assets;

PIANOBENE::PIANOBENE(QWidget* parent)
    : windows::Form({.name = "PIANOBENE", .title = QStringLiteral("Registrazione manuale piano ammortamento"),
                     .twipsSize = {11520, 6600}, .placement = windows::Placement::Own, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    add<QLabel>("Label11", QStringLiteral("Bene ammortizzabile"), {120, 120, 3600, 240});
    text17 = add<QLineEdit>("text17", QString(), {120, 360, 3600, 315});
    text17->setMaxLength(30);
    text17->setFont(QFont(QStringLiteral("Courier New"), 10));
    // The manual setup opens cost, ordinary, adjustment and anticipated percentages and the note
    // to typing. Its marked rows refuse every cell, the note included.
    TDBGrid1 = new PlanGrid(ManualGridSetup(), this);
    TDBGrid1->setGeometry(windows::TwipsRect{120, 840, 11160, 4200}.pixels());
    auto* note = add<QLabel>("Label1", QStringLiteral("La responsabilità dei calcoli è completamente demandata "
                                                      "all'utente"),
                             {120, 5160, 11160, 240});
    note->setTextFormat(Qt::PlainText);
    command1 = add<QPushButton>("command1", QStringLiteral("&Inserisci riga"), {1800, 5580, 1800, 405});
    Command4 = add<QPushButton>("Command4", QStringLiteral("&Elimina riga"), {3720, 5580, 1800, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Registra"), {5640, 5580, 1800, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Annulla"), {7560, 5580, 1800, 405});
    UseAssetLookup(text17);
    text17->installEventFilter(this);
    checks_ = new FieldChecks(this);
    checks_->exempt(Command3);
    checks_->add(text17, [this] { return LoadManualPlan(); });
    // The grid delivers this signal queued, so it runs after the editor's commit. refresh() resets
    // the model, which drops the views' current index, so the edited cell is selected again and
    // focus goes back to the right pane. Edits of the note, or of rows past the plan, need no
    // recompute.
    connect(TDBGrid1, &PlanGrid::cellEdited, this, [this](int row, int column) {
        if (column == ColNote || row > TDBGrid1->model()->plan().lastRow()) return;
        RecomputeManualPlanRow(TDBGrid1->model()->plan().rows[size_t(row)]);
        TDBGrid1->model()->refresh();
        TDBGrid1->setCurrentCell(row, column);
        TDBGrid1->right()->setFocus();
    });
    connect(command1, &QPushButton::clicked, this, [this] { InsertPlanRow(); });
    connect(Command4, &QPushButton::clicked, this, [this] { DeleteLastPlanRow(); });
    connect(Command2, &QPushButton::clicked, this, [this] { SaveManualPlan(); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeWindow(); });
}

bool PIANOBENE::eventFilter(QObject* watched, QEvent* event) {
    // Entering the description starts another asset's plan; the window
    // coming forward again (a message, another window) keeps the one shown.
    if (watched == text17 && event->type() == QEvent::FocusIn && FocusIs(watched, event, kMoves)) ResetPlanGrid();
    return windows::Form::eventFilter(watched, event);
}

// With the key cleared, inserting, deleting and saving refuse until another plan is loaded.
void PIANOBENE::ResetPlanGrid() {
    loadedKey_.clear();
    TDBGrid1->clear();
}

// An empty field lets focus leave without loading. An asset that is not found returns false, so
// the field check fails. A disposed asset is reported but the check passes, and the grid and key
// are left as they were.
bool PIANOBENE::LoadManualPlan() {
    ClearStatusHint();
    if (text17->text().isEmpty()) return true;
    AssetRecord a;
    QString key;
    if (FindAssetByDescription(text17->text(), a, &key) != vmx::Ok) {
        Beep();
        return false;
    }
    if (a.disposedFlag == 1) {
        Beep();
        ShowMessage(QStringLiteral("Bene già dismesso"), MsgExclamation, QString());
        return true;
    }
    loadedKey_ = key;
    // The marks are set before setPlan, whose model reset redraws the rows, so marked rows show as
    // marked at once.
    TDBGrid1->model()->marks() = MarksFromRecord(a);
    TDBGrid1->setPlan(PlanFromRecord(a));
    return true;
}

void PIANOBENE::InsertPlanRow() {
    if (!checks_->leaveForSave()) return;  // the asset field just left loads first
    // Rows come only to a loaded plan, and never past what the record holds.
    if (loadedKey_.isEmpty() || !AppendManualPlanRow(TDBGrid1->model()->plan())) {
        Beep();
        return;
    }
    TDBGrid1->model()->refresh();
    // The toolbar button took the focus; it is returned to the grid's editable pane.
    TDBGrid1->right()->setFocus();
}

void PIANOBENE::DeleteLastPlanRow() {
    if (!checks_->leaveForSave()) return;
    if (loadedKey_.isEmpty() || !RemoveLastPlanRow(TDBGrid1->model()->plan())) {
        Beep();
        return;
    }
    TDBGrid1->model()->refresh();
    TDBGrid1->right()->setFocus();
}

void PIANOBENE::SaveManualPlan() {
    if (!checks_->leaveForSave()) return;
    // An empty asset field saves nothing and gives no beep.
    if (text17->text().isEmpty()) return;
    if (loadedKey_.isEmpty()) {  // nothing loaded here: nothing may be overwritten
        Beep();
        return;
    }
    switch (assets::SaveManualPlan(loadedKey_, TDBGrid1->model()->plan())) {
    case Outcome::Done: break;
    case Outcome::Disposed:
        Beep();
        ShowMessage(QStringLiteral("Bene già dismesso"), MsgExclamation, QString());
        return;
    case Outcome::NotFound: Beep(); return;
    default: return;  // reported; the plan typed stays
    }
    // Only a successful save clears the window. Clearing the key stops the same plan from being
    // stored twice, and focus returns to the asset field for the next asset.
    loadedKey_.clear();
    TDBGrid1->clear();
    text17->clear();
    text17->setFocus();
}

TAVRO_REGISTER_WINDOW(PIANOBENE)
