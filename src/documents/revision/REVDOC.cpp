// REVDOC: calls up an issued document by type and number and registers it
// again, changed, under the same number and key.
#include "documents/revision/REVDOC.h"

#include "documents/revision/ReversalEngine.h"
#include "documents/revision/RevisionWorkspace.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/FocusChanges.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"
#include "warehouse/MovementEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using documents::LookupWindow;

const QString kTotalsMask = QStringLiteral("##,###,###,##0.00");

}  // namespace

REVDOC::REVDOC(QWidget* parent)
    : EMDOC({.name = "REVDOC", .title = QStringLiteral("Revisione documenti"), .twipsSize = {11730, 7860},
             .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
            parent) {
    // A typed row code is always an article's code here.
    Option13->setChecked(true);
    for (QRadioButton* o : {Option13, Option14, Option15}) o->setEnabled(false);
    // No sorting and no new article; the issue's "&Nuovo docum." place holds
    // this window's "&Annulla", which closes it.
    for (QWidget* w : std::initializer_list<QWidget*>{CSCmdBtn1, CSCmdBtn3, Command4}) {
        w->setEnabled(false);
        w->hide();
    }
    CSCmdBtn2->move(CSCmdBtn1->pos());
    QObject::disconnect(Command3, &QPushButton::clicked, this, nullptr);
    Command3->setText(QStringLiteral("&Annulla"));
    connect(Command3, &QPushButton::clicked, this, [this] { closeWindow(); });
    // The date is the stored document's, shown when it is loaded.
    text2->clear();
}

// ---------------------------------------------------------------- activation

void REVDOC::activated() {
    // The party as it is now: a party window opened from here may have
    // changed its price list or discounts.  A party gone leaves the last.
    if (text7->text().isEmpty()) return;
    warehouse::MovementParty again;
    if (warehouse::FindPartyByName(text7->text(), again) == vmx::Ok) ws_.SetParty(again.code, again.account);
}

// ---------------------------------------------------------------- number

void REVDOC::numberEntered() {
    freezeType();
    type_ = documents::LookupTypeByOption(LookupWindow::Revision, selectedType());
    loaded_ = {};
    azzeratutto();
    // A refused number is not offered again.
    if (numberRefused_) text1->clear();
    else text1->selectAll();
}

bool REVDOC::refuseNumber(const QString& message) {
    Beep();
    numberRefused_ = true;
    if (!message.isEmpty()) ShowMessage(message, MsgExclamation, QStringLiteral("Errore"));
    numberRefusedBack();
    return false;
}

bool REVDOC::numberLeft() {
    if (!text1->isEnabled() || !type_) return true;
    const QString typed = text1->text().trimmed();
    if (typed.isEmpty()) return true;
    numberRefused_ = false;
    const qint32 number = typed.toInt();
    if (number == 0) return refuseNumber(QString());
    documents::StoredDocument found = documents::LookUpDocument(type_->slot, number);
    if (!found.found()) return refuseNumber(QString());
    const documents::LookupWindowRules& rules = documents::RulesOf(LookupWindow::Revision);
    switch (documents::JudgeLoadedDocument(LookupWindow::Revision, *type_, found.record)) {
    case documents::LoadVerdict::Accepted: break;
    case documents::LoadVerdict::RefusedSilently: return refuseNumber(QString());
    case documents::LoadVerdict::RefusedByChain: return refuseNumber(rules.chainRefusal);
    }
    // Rows past the window's hundred would be lost by the registration.
    if (documents::HasRowsPastRevisionWindow(found.record)) return refuseNumber(rules.chainRefusal);
    loaded_ = std::move(found);
    showStored();
    return true;
}

void REVDOC::showStored() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DocumentRecord& d = loaded_.record;
    Label6->setEnabled(false);
    text1->setEnabled(false);
    Command3->setEnabled(false);

    // The controls the totals read first, then the rows and the totals.
    Combo1->blockSignals(true);
    Combo1->setCurrentIndex(d.cashDiscountPercent >= 0 && d.cashDiscountPercent < Combo1->count()
                                ? d.cashDiscountPercent
                                : 0);
    Combo1->blockSignals(false);
    const bool withholding = d.withholdingFlag == 1.0;
    Check1->setChecked(withholding);
    Label900->setVisible(withholding);
    Label901->setVisible(withholding);
    documents::TakeStoredDocument(d, type_->slot, ws_);
    text1->setText(QString::number(ws_.number));
    text2->setDateText(ws_.date);

    // The party by its code; a party gone is reported and the load goes on.
    if (!d.partyCode.isEmpty()) {
        warehouse::MovementParty party;
        if (const qint16 st = warehouse::ReadPartyAgain(d.partyCode, party); st != vmx::Ok) {
            ReportStatus(st, OpRead, 1, 2575);
        } else {
            ws_.SetParty(party.code, party.account);
            text7->setText(party.account.accountName);
            showParty(party.account);
        }
    }
    Spin1->setValue(ws_.destinationIndex);
    showDestination();

    Scroll1->setValue(1);
    visual();
    showTotals();
    const documents::StoredTotals stored = documents::StoredTotalsOf(d);
    Label10->setText(FormatNumber(stored.goods, kTotalsMask));
    Label12->setText(FormatNumber(stored.document, kTotalsMask));
    showTransport();
    QApplication::restoreOverrideCursor();
}

void REVDOC::showTransport() {
    const DocumentRecord& d = loaded_.record;
    if (d.transportBy == 1) Option18->setChecked(true);
    if (d.transportBy == 2) Option19->setChecked(true);
    if (d.transportBy == 3) Option20->setChecked(true);
    transportByClicked();
    if (d.transportBy == 2) {
        if (!d.carrierName.isEmpty()) Vettorenome->setText(d.carrierName);
        if (!d.carrierAddress.isEmpty()) vettorevia->setText(d.carrierAddress);
    }
    if (d.carriageTerms == 1) Option16->setChecked(true);
    if (d.carriageTerms == 2) Option17->setChecked(true);
    if (!d.transportReason.isEmpty()) text10->setText(d.transportReason);
    if (!d.noteLine.isEmpty()) Riganote->setText(d.noteLine);
    aspetto->setText(d.goodsAppearance);
    colli->setText(QString::number(d.packageCount));
    pesonetto->setValue(d.netWeight);
    pesolordo->setValue(d.grossWeight);
    if (!d.transportDate.isEmpty()) {
        datatrasporto->setInputMask(QStringLiteral("99/99/9999;_"));
        datatrasporto->setDateText(KeyToDate(d.transportDate));
    }
    if (!d.transportTime.isEmpty()) {
        oratrasporto->setInputMask(QStringLiteral("99.99;_"));
        oratrasporto->setText(d.transportTime);
    }
}

// ---------------------------------------------------------------- commands

void REVDOC::issue() {
    // A field left for a button that did not act is left first.
    DeliverHeldLeave(this);
    if (!loaded_.found()) {
        // The number is the first thing looked at: none, or 0, and nothing
        // happens, not even a beep.  Another number shown and never called
        // up is called up now, as leaving it calls it up, or refused as
        // leaving it refuses it (once: a check its leave still had queued
        // is this one); the document so loaded is shown, not yet
        // registered: what is registered is what the operator revised.
        if (text1->text().trimmed().toInt() == 0) return;
        if (!type_) {
            // The number was never entered: its type is the one chosen.
            freezeType();
            type_ = documents::LookupTypeByOption(LookupWindow::Revision, selectedType());
        }
        numberChecked();
        return;
    }
    if (!entriesAccepted()) return;
    // This document's paid deadlines are asked about before anything is
    // locked: No keeps them, and the registration writes none.
    const documents::DeadlineCheck deadlines = documents::CheckDocumentDeadlines(type_->slot, loaded_.record);
    const documents::PaidAnswer paid = documents::AskPaidDeadlines(deadlines);
    const documents::RevisionRequest request =
        documents::RevisionRequestOf(ws_, type_->slot, loaded_.key, loaded_.record, deadlines, paid);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const documents::RevisionOutcome out = documents::ReviseDocument(request);
    QApplication::restoreOverrideCursor();
    if (out.result == documents::RevisionOutcome::Refused) {
        Beep();
        ShowMessage(out.refusal.message, out.refusal.buttons, out.refusal.title);
        return;
    }
    // Failed: reported already; the window keeps the document.
    if (out.result != documents::RevisionOutcome::Revised) return;
    registered();
}

void REVDOC::registered() {
    handOverTransport();
    issuedDocumentKey_ = loaded_.key;
    loaded_ = {};
    azzeratutto();
    TabPro1->setCurrentIndex(0);
    text2->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, Label3, text2, text7, Command5, command6, Command7})
        w->setEnabled(false);
    for (const auto& [index, o] : Option1) o->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label46, Label6, text1, Command3, Command2}) w->setEnabled(true);
    Combo2->setVisible(true);
    Label1->setVisible(true);
    Command2->setFocus(Qt::OtherFocusReason);
    ForgetPagesCursor(this);
}

void REVDOC::printIssued() {
    // No page image is asked for: the revision keeps the document's own.
    printCopies();
}

TAVRO_REGISTER_WINDOW(REVDOC)
