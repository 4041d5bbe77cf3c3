#include "shared/PlainLineFields.h"

#include "shared/TypedText.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Changes what comes in rather than refusing it whole, so that a paste of
// several lines keeps its first one.
class PlainLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        if (!HasRefusedCharacters(input)) return Acceptable;
        const QString kept = SingleLineText(input);
        pos = std::min(int(kept.size()), pos);
        input = kept;
        return Acceptable;
    }
    void fixup(QString& input) const override { input = SingleLineText(input); }
};

}  // namespace

void UsePlainLineEntry(QLineEdit* field) {
    if (!field) return;
    field->setValidator(new PlainLineValidator(field));
}
