/*
 * Gives the balance amount fields their bound: a validator checks each character typed,
 * MakeBalanceField adds that validator and a fixed-width font, and the reading is left to the
 * field's own valueOrRefuse.
 */
#include "vat/settlement/BalanceEntryWindows.h"

#include "shared/EntryFields.h"
#include "shared/Messages.h"

#include <QFont>
#include <QValidator>

namespace settlement {

namespace {

// A sign, digits grouped by dots or not, a comma and two decimals; the
// digits before the comma bounded.  The text the field shows once left
// ("123.456,00") passes too.
class BalanceValidator : public QValidator {
public:
    BalanceValidator(int integerDigits, bool sign, QObject* parent)
        : QValidator(parent), integerDigits_(integerDigits), sign_(sign) {}
    // Never answers Intermediate: any prefix of an amount, a lone "-" or "," included, is
    // Acceptable, and whether the text is really an amount is settled only when the field is read.
    State validate(QString& input, int&) const override {
        int digits = 0, decimals = 0;
        bool comma = false;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == QLatin1Char('-')) {
                if (i != 0 || !sign_) return Invalid;
            } else if (c == QLatin1Char(',')) {
                if (comma) return Invalid;
                comma = true;
            } else if (c == QLatin1Char('.')) {
                // Dots are allowed anywhere before the comma and are not counted as digits.
                if (comma) return Invalid;
            } else if (c.isDigit() && c.unicode() < 128) {
                // With integerDigits 6, "1.234.567" fails at its seventh digit and "1,234" fails
                // at its third decimal.
                if (comma ? ++decimals > 2 : ++digits > integerDigits_) return Invalid;
            } else {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    int integerDigits_;
    bool sign_;
};

}  // namespace

void BoundAmountField(AmountField* field, int integerDigits, bool sign) {
    field->setValidator(new BalanceValidator(integerDigits, sign, field));
}

AmountField* MakeBalanceField(QWidget* parent, const char* name, const windows::TwipsRect& rect, int integerDigits) {
    auto* f = windows::Make<AmountField>(parent, name, QString(), rect);
    f->setFont(QFont(QStringLiteral("Courier New")));
    BoundAmountField(f, integerDigits, true);
    return f;
}

bool ReadBalanceField(AmountField* field, double& value) { return field->valueOrRefuse(value); }

}  // namespace settlement
