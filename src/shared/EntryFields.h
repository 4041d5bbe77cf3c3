#pragma once
// The entry fields every window builds on: the masked date field, the amount
// field, and the checks run when a field is left (and again on save).

#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <functional>
#include <vector>

// The background of a field: the normal one, or the light grey of a field
// the operator does not type into.
void PaintFieldBack(QLineEdit* field, bool normal);
// A field the program fills: read-only, on the light grey background.
void MakeReadOnlyGrey(QLineEdit* field);

// A date typed in the mask "__/__/____".
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);
    // The text as shown, blanks as '_' ("15/03/2024", "__/__/2024").
    QString dateText() const;
    // Sets "dd/mm/yyyy", "__/__/yyyy" or "" (the empty mask).
    void setDateText(const QString& text);
    // When set, an empty field is preset with DateMaskWithYear on focus.
    void setPresetWithYear(bool on) { presetWithYear_ = on; }
    // Empty, or still the preset mask with the year only.
    bool isEmptyDate() const;

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    bool presetWithYear_ = false;
};

// An amount with two decimals; the keypad's decimal key types a comma.
class AmountField : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountField(QWidget* parent = nullptr);
    // The amount typed; false when the text is not an amount (empty is 0).
    bool value(double& out) const;
    void setValue(double v);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// The checks of a window's fields.  A check runs when its field is left; a
// failing check has already beeped and shown its message, and the focus goes
// back to the field.  runAll() runs every check again, as the save button
// does; checks never run inside one another.
class FieldChecks : public QObject {
    Q_OBJECT
public:
    explicit FieldChecks(QObject* parent = nullptr) : QObject(parent) {}
    void add(QWidget* field, std::function<bool()> check);
    // Leaving a field for one of these widgets (a cancel button) runs no check.
    void exempt(QWidget* w) { exempt_.insert(w); }
    // Runs every check in order; stops at the first that fails.
    bool runAll();
    // Runs now the check of the field just left, when it is still waiting
    // (a click on a saving button comes before it): false when it failed and
    // has shown its message.  A save with checks of its own calls this first,
    // so that one refusal gives one message.
    bool settlePending();
    bool busy() const { return busy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool run(QWidget* field, const std::function<bool()>& check);
    struct Entry {
        QPointer<QWidget> field;
        std::function<bool()> check;
    };
    std::vector<Entry> entries_;
    QSet<QWidget*> exempt_;
    bool busy_ = false;
    bool pending_ = false;
    Entry waiting_;  // the check of the field just left, while pending_
};
