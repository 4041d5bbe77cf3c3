// RIEPDOC: the internal documents of a period, by document with their
// total, count and average, and by article with the quantities and values.
#include "documents/internal/RIEPDOC.h"

#include "documents/internal/DocumentListWindows.h"
#include "documents/internal/DocumentLists.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {
// The display pattern for all five figures, quantities included: grouped thousands and always two
// decimals, so a total quantity of 3 shows as 3.00.
const QString kAmountMask = QStringLiteral("###,##0.00");
}

// Builds the dates, the payment filter, the two pages and the buttons, then starts with both dates
// on today, "Tutti" checked and the payment list disabled.
RIEPDOC::RIEPDOC(QWidget* parent)
    : windows::Form({.name = "RIEPDOC", .title = QStringLiteral("Riepilogo documenti scarico interno/ric. fiscale"),
                     .twipsSize = {9120, 7440}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data:"), {240, 300, 1080, 255});
    text1 = add<DateField>("text1", {1320, 240, 1440, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Alla data:"), {3000, 300, 1080, 255});
    text2 = add<DateField>("text2", {4080, 240, 1440, 315});
    Option1 = add<QRadioButton>("Option1", QStringLiteral("Tutti"), {240, 720, 1200, 285});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Solo con pagamento:"), {1560, 720, 2400, 285});
    combo2 = add<QComboBox>("combo2", {4080, 690, 2640, 315});
    // The group ties the two options together so that checking one unchecks the other.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(Option1);
    kinds->addButton(Option2);

    TabPro1 = add<QTabWidget>("TabPro1", {120, 1200, 8880, 5400});
    QWidget* documentsPage = AddTabPage(TabPro1, QStringLiteral("Documenti"));
    QWidget* articlesPage = AddTabPage(TabPro1, QStringLiteral("Magazzino"));
    using windows::Make;
    Label3 = Make<QLabel>(documentsPage, "Label3", QStringLiteral("N.    Data               Importo"),
                          {120, 120, 8400, 255});
    List1 = Make<lists::ListView>(documentsPage, "List1", {120, 420, 8400, 3600});
    Label4 = Make<QLabel>(documentsPage, "Label4", QStringLiteral("Importo totale:"), {120, 4200, 1560, 255});
    Label10 = Make<QLabel>(documentsPage, "Label10", {1680, 4200, 1440, 255});
    Label5 = Make<QLabel>(documentsPage, "Label5", QStringLiteral("N. documenti:"), {3360, 4200, 1440, 255});
    Label11 = Make<QLabel>(documentsPage, "Label11", {4800, 4200, 720, 255});
    Label6 = Make<QLabel>(documentsPage, "Label6", QStringLiteral("Importo medio:"), {5640, 4200, 1560, 255});
    Label12 = Make<QLabel>(documentsPage, "Label12", {7200, 4200, 1320, 255});
    Label7 = Make<QLabel>(articlesPage, "Label7",
                          QStringLiteral("Codice        Descrizione                      Quantità     Valore"),
                          {120, 120, 8400, 255});
    List2 = Make<lists::ListView>(articlesPage, "List2", {120, 420, 8400, 3600});
    Label8 = Make<QLabel>(articlesPage, "Label8", QStringLiteral("Totale quantità:"), {120, 4200, 1680, 255});
    Label13 = Make<QLabel>(articlesPage, "Label13", {1800, 4200, 1440, 255});
    Label9 = Make<QLabel>(articlesPage, "Label9", QStringLiteral("Totale valore:"), {3480, 4200, 1560, 255});
    Label14 = Make<QLabel>(articlesPage, "Label14", {5040, 4200, 1440, 255});
    command3 = Make<QPushButton>(articlesPage, "command3", QStringLiteral("&Stampa"), {7080, 4140, 1320, 405});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {6240, 6840, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {7680, 6840, 1320, 405});

    // Each heading is spaced by hand to sit over the columns of its list's lines, so the heading
    // and its list are set in the same fixed-pitch way.
    documents::UseFixedPitch(Label3, List1);
    documents::UseFixedPitch(Label7, List2);
    for (QLabel* l : {Label10, Label11, Label12, Label13, Label14}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The article page is shown, not chosen from.
    List2->setEnabled(false);
    // The summary is read on the screen; nothing prints it.
    command3->setEnabled(false);
    StyleTabPages(TabPro1);

    connect(command1, &QPushButton::clicked, this, [this] { SummarizeInternalDocuments(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    // The payment list is usable only while "Solo con pagamento:" is checked.
    connect(Option1, &QRadioButton::clicked, this, [this] { combo2->setEnabled(false); });
    connect(Option2, &QRadioButton::clicked, this, [this] { combo2->setEnabled(true); });
    connect(List1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { ShowDocument(i.row()); });
    text1->installEventFilter(this);
    text2->installEventFilter(this);
    setTabOrder(text1, text2);

    text1->setDateText(G.TodayText);
    text2->setDateText(G.TodayText);
    // Empty payment types are left out; with none at all the list stays empty and the filter's
    // payment is an empty text.
    for (const QString& kind : G.param.rb.documentPaymentTypes)
        if (!kind.isEmpty()) combo2->addItem(kind);
    if (combo2->count() > 0) combo2->setCurrentIndex(0);
    // Checking Option1 in code emits no click, so the list is disabled here rather than by the
    // click handler.
    combo2->setEnabled(false);
    Option1->setChecked(true);
}

// Fills empty dates when the cursor leaves a field by moving between fields (kMoves).
bool RIEPDOC::eventFilter(QObject* watched, QEvent* event) {
    // An empty first date is today, an empty last date the first, once the
    // field is left: a message, a menu or another window meanwhile leaves it
    // as typed.
    if (event->type() == QEvent::FocusOut && FocusIs(watched, event, kMoves)) {
        if (watched == text1 && text1->isEmptyDate()) text1->setDateText(G.TodayText);
        if (watched == text2 && text2->isEmptyDate()) text2->setDateText(text1->dateText());
    }
    return windows::Form::eventFilter(watched, event);
}

// Clears the document page's list and figures and the article list first, so a refused date leaves
// no figures from an earlier run beside the new dates.
void RIEPDOC::SummarizeInternalDocuments() {
    List1->clear();
    List2->clear();
    Label10->clear();
    Label11->clear();
    Label12->clear();
    // The same defaults as the focus filter, applied again here because "OK" can be pressed
    // without either field having been left.
    if (text1->isEmptyDate()) text1->setDateText(G.TodayText);
    QString from = text1->dateText();
    if (!IsValidDateInYear(from)) {
        text1->setFocus();
        return;
    }
    if (text2->isEmptyDate()) text2->setDateText(text1->dateText());
    QString to = text2->dateText();
    if (!IsValidDateInYear(to)) {
        text2->setFocus();
        return;
    }
    documents::InternalSummaryFilter filter;
    // The period is compared as keys. A last date before the first is refused with a beep and the
    // cursor on it, while equal dates give a one-day period.
    filter.fromKey = DateToKey(from);
    filter.toKey = DateToKey(to);
    if (filter.toKey < filter.fromKey) {
        Beep();
        text2->setFocus();
        return;
    }
    filter.onePayment = Option2->isChecked();
    filter.payment = combo2->currentText();

    // The wait cursor is restored at the end, and no return comes in between.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    documents::InternalSummary s = documents::SummarizeInternalDocuments(filter);
    // The count is taken before the documents are moved into the list source.
    const qint64 count = qint64(s.documents.size());
    List1->setSource(std::make_unique<lists::VectorSource>(std::move(s.documents)));
    Label10->setText(FormatNumber(s.total.toDouble(), kAmountMask));
    Label11->setText(SignedNumberText(count));
    // With no documents, the average is skipped because it would divide by zero, and its label
    // stays cleared. The total still shows 0.00 and the count shows 0.
    if (count > 0) Label12->setText(FormatNumber(documents::AverageAmount(s.total, count).toDouble(), kAmountMask));
    std::vector<lists::ListRow> articles;
    articles.reserve(s.articles.size());
    // Each article sum becomes a one-column line with an empty key.
    for (const documents::ArticleSum& a : s.articles) articles.push_back({{documents::ArticleSumLine(a)}, QString()});
    List2->setSource(std::make_unique<lists::VectorSource>(std::move(articles)));
    Label13->setText(FormatNumber(s.quantityTotal.toDouble(), kAmountMask));
    Label14->setText(FormatNumber(s.valueTotal.toDouble(), kAmountMask));
    QApplication::restoreOverrideCursor();
}

// The document key is the last 8 characters of the line's text, so a line ending "00001234" opens
// key "00001234". A row out of range, or an ending that reads as zero, opens nothing.
void RIEPDOC::ShowDocument(int row) {
    if (row < 0 || row >= List1->count()) return;
    const QString key = List1->text(row).right(8);
    if (Val(key) == 0) return;
    documents::ShowDocumentView(key, documents::ViewOpening::CloseFirst);
}

TAVRO_REGISTER_WINDOW(RIEPDOC)
