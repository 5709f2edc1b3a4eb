/*
 * Opens the user's file choices through a swappable dialog. FileDialog::current() returns the
 * dialog installed in a function-local ServiceSlot, or else a QtFileDialog built on first use.
 * QtFileDialog turns a Request into a modal QFileDialog whose start folder is resolved by
 * existingFolder(). ScriptedFileDialog logs each request and answers from its script.
 */
#include "core/platform/services/filedialog.h"

#include "core/platform/serviceslot.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The real dialog: the desktop's own file dialog where there is one.
class QtFileDialog : public FileDialog {
public:
    QString choose(const Request &request) override
    {
        QFileDialog dialog(request.parent, request.caption, FileDialog::existingFolder(request.folder));
        dialog.setAcceptMode(request.mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mode == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setNameFilters(request.filters);
        // An index out of range, such as -1 or filters.size(), leaves the dialog's own filter
        // choice.
        if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size())
            dialog.selectNameFilter(request.filters.at(request.selectedFilter));
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        // value(0) gives an empty string when nothing was selected.
        return dialog.selectedFiles().value(0);
    }
};

ServiceSlot<FileDialog> &slot()
{
    static ServiceSlot<FileDialog> s;
    return s;
}

} // namespace

FileDialog &FileDialog::current()
{
    return slot().get<QtFileDialog>();
}

QString FileDialog::existingFolder(const QString &folder)
{
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder)) {
        QString path = QDir::cleanPath(folder);
        // Climbs one level per pass: for a missing "/home/u/Documents/x", it tries ".../Documents"
        // and then returns "/home/u".
        for (;;) {
            if (QFileInfo(path).isDir())
                return path;
            const QString parent = QFileInfo(path).path();
            // At the root, path() returns the path itself, so a missing root stops here and falls
            // back to home.
            if (parent == path)
                break;
            path = parent;
        }
    }
    return QDir::homePath();
}

void FileDialog::install(FileDialog *dialog)
{
    slot().install(dialog);
}

QString ScriptedFileDialog::choose(const Request &request)
{
    m_requests.append(request);
    // Each answer is used once; an empty string reads as Cancel to callers.
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}
