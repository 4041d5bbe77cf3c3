// ricercam: the articles in description order around the text of an article
// field.
#include "warehouse/ricercam.h"

#include "warehouse/ArticleLookup.h"
#include "warehouse/ArticleLookupWindows.h"

ricercam::ricercam(QWidget* parent)
    : LookupList("ricercam", pagesOf(warehouse::ArticleRowsByDescription()), warehouse::kArticleLookupTwips, parent) {
    Label1 = warehouse::AddLookupHeading(
        this, warehouse::HeadingText(QStringLiteral("Descrizione"), QStringLiteral("Codice"), 32));
}

TAVRO_REGISTER_WINDOW(ricercam)
