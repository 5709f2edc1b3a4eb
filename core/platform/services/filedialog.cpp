#include "core/platform/services/filedialog.h"

#include "core/platform/serviceslot.h"

#include <QFileDialog>

namespace {

// The real dialog: the desktop's own file dialog where there is one.
class QtFileDialog : public FileDialog {
public:
    QString choose(const Request &request) override
    {
        QFileDialog dialog(request.parent, request.caption, request.folder);
        dialog.setAcceptMode(request.mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mode == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setNameFilters(request.filters);
        if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size())
            dialog.selectNameFilter(request.filters.at(request.selectedFilter));
        if (dialog.exec() != QDialog::Accepted)
            return QString();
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

void FileDialog::install(FileDialog *dialog)
{
    slot().install(dialog);
}

QString ScriptedFileDialog::choose(const Request &request)
{
    m_requests.append(request);
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}
