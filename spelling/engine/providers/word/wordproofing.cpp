/*
 * Drives one modal check of a text through a new automation instance and returns the text the
 * dialog leaves.
 */
#include "spelling/engine/providers/word/wordproofing.h"

#include "spelling/engine/providers/word/wordautomation.h"

namespace WordProofing {

QString run(const QString &text, qint32 langId, bool grammar)
{
    const WordAutomation::ApplicationPtr app = WordAutomation::createApplication();
    const WordAutomation::DocumentPtr document = app->addDocument(true);
    document->setContentText(text);
    if (langId != -1) {
        document->markLanguage(langId);
        app->setCheckLanguage(false);
    }
    app->allowSetForeground();
    document->runCheckDialog(grammar);
    QString result = document->contentText();
    // Only the one paragraph mark that the document adds at the end is removed, so the caller gets
    // back text in its own form and any other trailing CR stays.
    if (result.endsWith(QLatin1Char('\r')))
        result.chop(1);
    document->close(false);
    app->quit(false);
    return result;
}

} // namespace WordProofing
