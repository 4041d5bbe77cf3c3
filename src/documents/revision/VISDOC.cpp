// VISDOC: the read-only view of a stored document chosen by type and number.
#include "documents/revision/VISDOC.h"

#include "documents/issue/FollowUp.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

using documents::DocumentViewBody;
using documents::LookupWindow;

namespace {

constexpr int kHeaderHeight = 1740;  // the options, number, date and party above the rows

// The caption of the party beside its name as a type sets it.
QString partyCaptionOf(const documents::LookupType& t) {
    // The invoice's caption has no colon: so the window has always shown it.
    return t.isInvoice() ? t.partyHeading : t.partyHeading + QLatin1Char(':');
}

}  // namespace

VISDOC::VISDOC(QWidget* parent)
    : windows::Form({.name = "VISDOC",
                     .title = QStringLiteral("Visualizzazione documento"),
                     .twipsSize = {DocumentViewBody::kWidth, kHeaderHeight + DocumentViewBody::kHeight},
                     .placement = windows::Placement::Area,
                     .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    // Two columns of options: the first five types, then the other four.
    const auto& types = documents::RulesOf(LookupWindow::View).types;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const int column = i < 5 ? 0 : 1, row = i < 5 ? int(i) : int(i) - 5;
        const QByteArray name = types[i].control.toLatin1();
        auto* o = add<QRadioButton>(name.constData(), types[i].caption, {120 + column * 2520, 120 + row * 300, 2400, 285});
        options[types[i].option] = o;
        connect(o, &QRadioButton::clicked, this, [this, &t = types[i]] {
            ClearDocumentView();
            Label4->setText(partyCaptionOf(t));
        });
    }
    Label15 = add<QLabel>("Label15", QStringLiteral(" Corrisp./Ric.fisc."), {2880, 1320, 2100, 255});
    Label1 = add<QLabel>("Label1", QStringLiteral("Numero:"), {5400, 150, 1000, 255});
    text3 = add<QLineEdit>("text3", {6420, 120, 1100, 315});
    text3->setMaxLength(5);
    text3->setAlignment(Qt::AlignRight);
    UseDigitsOnly(text3);
    Label2 = add<QLabel>("Label2", QStringLiteral("Data:"), {5400, 570, 1000, 255});
    Label3 = add<QLabel>("Label3", {6420, 570, 1500, 255});
    Label4 = add<QLabel>("Label4", QStringLiteral("Cliente:"), {5400, 990, 1000, 255});
    Label5 = add<QLabel>("Label5", {6420, 990, 3900, 255});
    for (QLabel* l : {Label3, Label5}) l->setTextFormat(Qt::PlainText);
    options.at(8)->setChecked(true);

    body_ = new DocumentViewBody(this, kHeaderHeight, "Frame2", false);
    // A double click anywhere on the rows, also where there is none: the
    // number field names the document.
    body_->List1->viewport()->installEventFilter(this);
    text3->installEventFilter(this);
}

const documents::LookupType& VISDOC::chosenType() const {
    for (const auto& t : documents::RulesOf(LookupWindow::View).types)
        if (options.at(t.option)->isChecked()) return t;
    return *documents::LookupTypeBySlot(LookupWindow::View, 1);
}

void VISDOC::ClearDocumentView() {
    body_->clear();
    Label3->clear();
    Label5->clear();
}

void VISDOC::ShowDocument() {
    const documents::LookupType& type = chosenType();
    const documents::StoredDocument found = documents::LookUpDocument(type.slot, qint32(Val(text3->text())));
    if (!found.found()) {
        Beep();
        // After the focus has gone where it was going; the number refused
        // comes back selected, so the next digits replace it.
        QTimer::singleShot(0, text3, [f = text3] { PutCursorBack(f); });
        return;
    }
    const DocumentRecord& d = found.record;
    Label3->setText(KeyToDate(d.slotDate[type.slot]));
    AccountRecord party;
    if (!d.partyCode.isEmpty() && !documents::ReadChainParty(d, party)) {
        Beep();
        ShowMessage(documents::RulesOf(LookupWindow::View).partyMissingMessage, MsgExclamation, QStringLiteral("Errore"));
    }
    Label5->setText(party.accountName.left(29));
    if (party.accountKind == QLatin1String("f")) Label4->setText(QStringLiteral("Fornitore:"));
    else if (party.accountKind == QLatin1String("ag")) Label4->setText(QStringLiteral("Agente:"));
    else Label4->setText(QStringLiteral("Cliente:"));
    body_->show(d);
}

void VISDOC::ShowPageImage() {
    G.ImageDocumentNumber = 0;
    const int slot = chosenType().slot;
    if (slot == documents::kInvoiceSlot || slot == documents::kCreditNoteSlot) {
        G.ImageDocumentSide = 2;  // sales
        G.ImageDocumentNumber = Val(text3->text());
    }
    if (G.ImageDocumentNumber == 0) return;
    const QString imageWindow = QStringLiteral("SCANN1");
    if (!windows::isRegistered(imageWindow)) {
        Beep();
        return;
    }
    G.ImageFromDocument = 1;
    // Loaded again, so that it takes the document handed over.
    windows::unload(imageWindow);
    windows::open(imageWindow);
}

bool VISDOC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_->List1->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ShowPageImage();
    if (watched == text3 && FocusIs(watched, event, kMoves)) {
        // Entering the number starts another document, leaving it shows the
        // one typed; the window going back and coming forward again (a
        // message, the edit menu, another window) does neither, and keeps
        // the one shown.
        if (event->type() == QEvent::FocusIn) ClearDocumentView();
        else if (!closing_ && !text3->text().isEmpty()) ShowDocument();
    }
    return windows::Form::eventFilter(watched, event);
}

void VISDOC::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (!body_->hidePanel()) {
            closing_ = true;
            closeWindow();
        }
        return;
    }
    windows::Form::keyPressEvent(e);
}

TAVRO_REGISTER_WINDOW(VISDOC)
