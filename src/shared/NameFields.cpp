// Account-name fields for windows of folders below the chart of accounts.
#include "shared/NameFields.h"

namespace {
NameFieldMaker& maker() {
    static NameFieldMaker m;
    return m;
}
}  // namespace

void setNameFieldMaker(NameFieldMaker m) { maker() = std::move(m); }

void MakeNameField(QLineEdit* field, const QStringList& kinds, const QString& lookupWindow) {
    if (field && maker()) maker()(field, kinds, lookupWindow);
}
