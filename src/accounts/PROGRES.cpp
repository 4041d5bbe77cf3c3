// PROGRES: the last numbers of the year's numbering counters, which
// "&Variazione" lets the operator change ("Progressivi contabili").
#include "accounts/PROGRES.h"

#include "accounts/YearCounters.h"

#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <limits>

// Builds the labels, the eight counter fields and the three buttons, then loads the counters with
// the fields closed, so the window opens read-only until "&Variazione" is pressed.
PROGRES::PROGRES(QWidget* parent)
    : windows::Form({.name = "PROGRES", .title = QStringLiteral("Progressivi contabili"), .twipsSize = {9690, 2640},
                     .placement = windows::Placement::Area, .unloadOnClose = true,
                     .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral(" Iva acquisti                Iva vendite       "), {360, 240, 4215, 255});
    const QFont courier(QStringLiteral("Courier New"));
    ria = add<QLabel>("ria", {240, 480, 1455, 285});
    riv = add<QLabel>("riv", {1920, 480, 1455, 285});
    // Plain text makes each month name show exactly as loaded, in the fixed-width font.
    for (QLabel* l : {ria, riv}) {
        l->setProperty("Index", 1);
        l->setFont(courier);
        l->setTextFormat(Qt::PlainText);
    }

    struct Column {
        QLineEdit** field;
        const char* name;
        const char* label;
        int left;
        int labelIndex;
    };
    // The on-screen order differs from the storage order in fields(): "of" sits third from the
    // left here but is last in fields(), so values[7] fills and saves "of".
    const Column columns[] = {
        {&prot, "prot", "Prot.", 120, 0},      {&fv, "fv", "Fattura", 1320, 1},
        {&of, "of", "Offerta", 2520, 7},       {&co, "co", "Conf.ord.", 3720, 2},
        {&bv, "bv", "DDT", 4920, 3},           {&rr, "rr", "Corrisp.", 6120, 4},
        {&ord, "ord", "Ordine forn.", 7320, 5}, {&bc, "bc", "Bolla carico", 8520, 6},
    };
    for (const Column& c : columns) {
        QLabel* l = add<QLabel>("Label2", QString::fromUtf8(c.label), {c.left, 960, 1155, 255});
        l->setProperty("Index", c.labelIndex);
        QLineEdit* f = add<QLineEdit>(c.name, {c.left, 1200, 735, 255});
        f->setAlignment(Qt::AlignRight);
        // Accepts an optional minus, up to ten digits and an optional comma or dot with up to four
        // decimals; ten digits can exceed a qint32, which confirm() refuses.
        f->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,10}([,.][0-9]{0,4})?")), f));
        *c.field = f;
    }
    Command2 = add<QPushButton>("Command2", QStringLiteral("OK"), {2378, 2040, 1455, 375});
    command1 = add<QPushButton>("command1", QStringLiteral("&Variazione"), {4058, 2040, 1575, 375});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Annulla"), {5858, 2040, 1455, 375});
    connect(Command2, &QPushButton::clicked, this, [this] { confirm(); });
    connect(command1, &QPushButton::clicked, this, [this] { openForChange(); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Runs last because it fills and closes the fields created above.
    LoadCounters();
}

// A closed field is read-only on a grey base; an open one takes the window's active Base colour,
// so the colour shows which state the fields are in.
void PROGRES::setFieldsOpen(bool open) {
    for (QLineEdit* f : fields()) {
        f->setReadOnly(!open);
        QPalette p = f->palette();
        p.setColor(QPalette::Base, open ? palette().color(QPalette::Active, QPalette::Base) : QColor(224, 224, 224));
        f->setPalette(p);
    }
}

// If the table does not open, the fields show a default-constructed YearCounters.
void PROGRES::LoadCounters() {
    setFieldsOpen(false);
    Table<CounterRecord> pr("pr");
    accounts::YearCounters c;
    if (pr.open(1377) == vmx::Ok) c = accounts::LoadYearCounters(pr);
    const auto f = fields();
    // The fields and c.values share the same order, so index i pairs each field with its counter.
    for (std::size_t i = 0; i < f.size(); ++i) f[i]->setText(QString::number(c.values[i]));
    ria->setText(c.purchaseRegisterMonth);
    riv->setText(c.salesRegisterMonth);
}

// The disabled "&Variazione" button marks that changes are pending; confirm() reads that state.
void PROGRES::openForChange() {
    setFieldsOpen(true);
    command1->setEnabled(false);
    Command2->setFocus();
}

void PROGRES::confirm() {
    // Still enabled means the fields were never opened, so OK closes without writing anything.
    if (command1->isEnabled()) {
        closeWindow();
        return;
    }
    std::array<qint32, 8> values{};
    const auto f = fields();
    for (std::size_t i = 0; i < f.size(); ++i) {
        // A numeric field: empty is 0, a fraction is rounded to the nearest,
        // halves to even.  Only a number no counter can hold is refused.
        QString text = f[i]->text();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        // For example, "12,5" becomes 12.5 and rounds to 12, "13,5" rounds to 14, and "" or "-"
        // gives 0.
        const double v = RoundHalfEven(text.isEmpty() || text == QLatin1String("-") ? 0.0 : text.toDouble(), 0);
        // For example, "9999999999" is above 2147483647, so it beeps and puts the cursor back.
        // Values are saved only after every field passes, so a refused field saves none.
        if (v < double(std::numeric_limits<qint32>::min()) || v > double(std::numeric_limits<qint32>::max())) {
            Beep();
            PutCursorBack(f[i]);
            return;
        }
        values[i] = qint32(v);
    }
    Table<CounterRecord> pr("pr");
    // If the table does not open, nothing is saved but the window still closes.
    if (pr.open(1335) == vmx::Ok) accounts::SaveYearCounters(pr, values);
    closeWindow();
}

TAVRO_REGISTER_WINDOW(PROGRES)
