#pragma once
// Account-name fields for windows of folders below the chart of accounts:
// the chart's folder gives a field its name completion, and such a window
// asks for it here without depending on that folder.

#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;

// Makes `field` complete the names of accounts of `kinds` while they are
// typed; with `lookupWindow` F5 also opens that lookup list.
using NameFieldMaker = std::function<void(QLineEdit* field, const QStringList& kinds, const QString& lookupWindow)>;
void setNameFieldMaker(NameFieldMaker maker);

// Does so when the chart's folder is part of the program; otherwise the
// field stays a plain field.
void MakeNameField(QLineEdit* field, const QStringList& kinds, const QString& lookupWindow = QString());
