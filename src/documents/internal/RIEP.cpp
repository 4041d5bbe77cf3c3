// RIEP: summary invoicing, one invoice for each ticked customer over its
// open DDTs up to the invoice date ("Fatturazione riepilogativa").
#include "documents/internal/RIEP.h"

#include "shared/EntryFields.h"
#include "documents/issue/DocumentTypes.h"
#include "layouts/DocumentPrintWindow.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

const QString kEmptyDateMask = QStringLiteral("__/__/____");

// The hourglass until the scope ends, on every way out.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

const documents::DocumentType& invoiceType() { return documents::TypeOf(documents::DocumentKind::Invoice); }

}  // namespace

RIEP::RIEP(QWidget* parent)
    : windows::Form({.name = "RIEP", .title = QStringLiteral("Fatturazione riepilogativa"), .twipsSize = {7800, 5520},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Cliente"), {240, 180, 4440, 255});
    List1 = add<QListWidget>("List1", {240, 480, 4440, 4440});
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    List1->setFont(fixed);
    List1->setUniformItemSizes(true);
    Label2 = add<QLabel>("Label2", QStringLiteral("Numero:"), {4920, 510, 1080, 255});
    text1 = add<QLineEdit>("text1", {6120, 480, 1200, 315});
    text1->setMaxLength(5);
    text1->setAlignment(Qt::AlignRight);
    UseDigitsOnly(text1);
    Label3 = add<QLabel>("Label3", QStringLiteral("Data:"), {4920, 990, 1080, 255});
    text2 = add<DateField>("text2", {6120, 960, 1320, 315});
    Label4 = add<QLabel>("Label4", QStringLiteral("Sc. cassa"), {4920, 1470, 1080, 255});
    combo1 = add<QComboBox>("combo1", {6120, 1440, 840, 315});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {4920, 4515, 1200, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {6240, 4515, 1200, 405});
    setTabOrder(List1, text1);
    setTabOrder(text1, text2);
    setTabOrder(text2, combo1);
    setTabOrder(combo1, command1);
    setTabOrder(command1, Command2);

    {
        const Hourglass busy;
        RefreshCustomerList();
        if (const qint16 st = documents::LoadSummaryVatSlots(vat_); st != vmx::Ok) ReportStatus(st, OpRead, 9, 1663);
        text2->setDateText(G.TodayText);
        for (int i = 0; i <= 20; ++i) combo1->addItem(QString::number(i));
        combo1->setCurrentIndex(0);
    }
    proposeNumber();

    text1->installEventFilter(this);
    checks_.add(text1, [this] { return numberLeft(); });
    checks_.add(text2, [this] { return dateLeft(); });
    checks_.exempt(Command2);
    // A click on a row's check box makes that row current, as a click
    // anywhere else in it does: "OK" then has its customer.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        List1->setCurrentItem(item);
        proposeNumber();
    });
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (List1->currentItem() != item) List1->setCurrentItem(item);
    });
    connect(command1, &QPushButton::clicked, this, [this] { CreateSummaryInvoices(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    QTimer::singleShot(0, this, [this] { ready_ = true; });
}

bool RIEP::eventFilter(QObject* watched, QEvent* e) {
    // Entering the number field proposes the next number of the series,
    // whatever it held; leaving the window and coming back does not.
    if (watched == text1 && e->type() == QEvent::FocusIn && ready_) {
        // The cursor put back after a refused number too: the series' next
        // number is proposed again in its place.
        if (FocusIs(watched, e, kMoves)) proposeNumber();
    }
    return windows::Form::eventFilter(watched, e);
}

void RIEP::proposeNumber() {
    const documents::NumberProposal p = documents::ProposeNumber(invoiceType());
    if (p.status != vmx::Ok) ReportStatus(p.status, OpRead, 4, 1688);
    text1->setText(QString::number(p.number));
}

bool RIEP::numberLeft() {
    // A number of an invoice, a credit note or a register line is refused
    // with a beep alone.
    if (!documents::NumberTaken(invoiceType(), text1->text().toInt())) return true;
    Beep();
    return false;
}

bool RIEP::dateLeft() {
    QString date = text2->dateText();
    if (date == kEmptyDateMask || date == G.DateMaskWithYear) {
        text2->setDateText(G.TodayText);
        return true;
    }
    return IsValidDateInYear(date);
}

void RIEP::RefreshCustomerList() {
    QStringList names;
    documents::ListCustomersWithOpenDdt(names);
    // Filling ticks nothing and makes no row current.
    const QSignalBlocker quiet(List1);
    List1->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void RIEP::CreateSummaryInvoices() {
    if (!checks_.leaveForSave()) return;
    const qint32 number = text1->text().toInt();
    if (List1->currentRow() < 0 || number == 0 || text2->dateText() == kEmptyDateMask) {
        Beep();
        return;
    }
    if (number > 99999) {
        Beep();
        PutCursorBack(text1);
        return;
    }
    if (!dateLeft()) {
        text2->setFocus(Qt::OtherFocusReason);
        return;
    }

    documents::SummaryInvoiceRequest request;
    request.date = text2->dateText();
    request.cashDiscount = qint16(combo1->currentText().toInt());
    request.vat = vat_;
    const int entries = List1->count();
    {
        const Hourglass busy;
        for (int i = 0; i < entries; ++i) {
            const QListWidgetItem* item = List1->item(i);
            if (!item || item->checkState() != Qt::Checked) continue;
            request.customerName = item->text();
            request.number = text1->text().toInt();
            const documents::SummaryInvoiceOutcome out = documents::InvoiceCustomer(request);
            // A customer another workstation invoiced meanwhile has nothing
            // left: the others still get their invoices.
            if (out.result == documents::SummaryInvoiceOutcome::InvoicedMeanwhile) continue;
            // The customers invoiced so far keep their invoices; this one
            // and those after it are left as they were.
            if (out.result != documents::SummaryInvoiceOutcome::Posted) return;
            text1->setText(QString::number(out.number));
            print(out.key);
            proposeNumber();
        }
        RefreshCustomerList();
    }
    text1->clear();
    List1->setFocus(Qt::OtherFocusReason);
}

void RIEP::print(const QString& key) {
    for (QString* t : {&G.PrintCarriageTerms, &G.PrintTransportBy, &G.PrintGoodsAppearance, &G.PrintPackageCount,
                       &G.PrintNetWeight, &G.PrintGrossWeight, &G.PrintTransportReason, &G.PrintTransportDate,
                       &G.PrintTransportTime, &G.PrintCarrierName, &G.PrintCarrierAddress})
        t->clear();
    G.PrintDocumentType = QStringLiteral("fv");
    G.CurrentDocumentKey = key;
    G.LayoutChoiceBypass = 0;
    G.DocumentPreviewMode = 0;
    layouts::stampamodulo();
}

TAVRO_REGISTER_WINDOW(RIEP)
