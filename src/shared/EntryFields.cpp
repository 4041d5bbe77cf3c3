#include "shared/EntryFields.h"

#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QTimer>

void PaintFieldBack(QLineEdit* field, bool normal) {
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, normal ? QApplication::palette().color(QPalette::Base) : QColor(224, 224, 224));
    field->setPalette(pal);
}

void MakeReadOnlyGrey(QLineEdit* field) {
    field->setReadOnly(true);
    PaintFieldBack(field, false);
}

DateField::DateField(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QString DateField::dateText() const { return displayText(); }

void DateField::setDateText(const QString& text) {
    // The separators stay, so that the mask keeps every character in its
    // place: without them the blanks of "__/__/2024" would be dropped and the
    // year slide into the day and month.
    QString masked = text;
    masked.replace(QLatin1Char('_'), QLatin1Char(' '));
    setText(masked);
}

bool DateField::isEmptyDate() const {
    const QString t = dateText();
    return t == QLatin1String("__/__/____") || (!G.DateMaskWithYear.isEmpty() && t == G.DateMaskWithYear);
}

void DateField::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (presetWithYear_ && dateText() == QLatin1String("__/__/____") && !G.DateMaskWithYear.isEmpty()) {
        setDateText(G.DateMaskWithYear);
        setCursorPosition(0);
    }
}

AmountField::AmountField(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight); }

bool AmountField::value(double& out) const {
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    return ParseAmount(t, out);
}

void AmountField::setValue(double v) { setText(FormatNumber(v, QStringLiteral("###,###,##0.00"))); }

void AmountField::keyPressEvent(QKeyEvent* e) {
    if (!windows::TypeKeypadComma(this, e)) QLineEdit::keyPressEvent(e);
}

void AmountField::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    double v = 0;
    // A valid amount is shown with its two decimals; anything else stays as
    // typed, for the window's check to report.
    if (!text().trimmed().isEmpty() && value(v)) setValue(v);
}

void FieldChecks::add(QWidget* field, std::function<bool()> check) {
    field->installEventFilter(this);
    entries_.push_back({field, std::move(check)});
}

bool FieldChecks::run(QWidget* field, const std::function<bool()>& check) {
    busy_ = true;
    const bool ok = check();
    // Putting the focus back is not the operator leaving the field it was
    // in: that field's check must not follow (two failing fields would
    // otherwise send the focus and their messages back and forth for ever).
    if (!ok && field) field->setFocus(Qt::OtherFocusReason);
    busy_ = false;
    return ok;
}

bool FieldChecks::runAll() {
    if (busy_) return false;
    pending_ = false;  // the check of the field just left runs here, in order
    for (const Entry& e : entries_)
        if (e.field && !run(e.field, e.check)) return false;
    return true;
}

bool FieldChecks::settlePending() {
    if (busy_ || !pending_) return !busy_;
    pending_ = false;
    const Entry e = waiting_;
    waiting_ = {};
    return !e.field || run(e.field, e.check);
}

bool FieldChecks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !busy_ && !pending_) {
        auto* fe = static_cast<QFocusEvent*>(event);
        // Leaving the window (another window, a menu) is not leaving the field.
        if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason)
            return false;
        QWidget* next = QApplication::focusWidget();
        if (next && exempt_.contains(next)) return false;
        for (const Entry& e : entries_) {
            if (e.field == watched) {
                // After the focus change is complete, so the message and the
                // focus put back do not fight with it.
                pending_ = true;
                waiting_ = e;
                QTimer::singleShot(0, this, [this] {
                    if (!pending_) return;
                    pending_ = false;
                    const Entry waiting = waiting_;
                    waiting_ = {};
                    if (waiting.field) run(waiting.field, waiting.check);
                });
                break;
            }
        }
    }
    return false;
}
