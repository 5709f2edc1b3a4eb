#pragma once

#include "search/engine/searchhost.h"

#include <QDialog>
#include <QFont>
#include <QPointer>

class ElidedLabel;
class QLabel;
class QListWidget;

// The Find All results window: a heading and a list of "Line n: context" entries; clicking an
// entry selects its hit in the text view. The window stays open so that the user can click one
// entry after another. Each Find All makes a new window, which is destroyed when it closes.
class frmSearchResults : public QDialog {
    Q_OBJECT
public:
    // The list takes the given font (the text view's).
    frmSearchResults(TextView &view, const QFont &font, QWidget *parent = nullptr);

    void setHeading(const QString &heading);
    // Empties the list and adds the entries, in order.
    void setResults(const FindAllResults &results);

    QLabel *labResults() const;
    QListWidget *lstResults() const { return m_lstResults; }

    // Placed before each showing (WindowPlacer).
    void setVisible(bool visible) override;

    // Makes a results window, fills it and shows it modally over parent; it is destroyed when
    // the user closes it. Tests drive the showing with ModalScript ("frmSearchResults").
    static void showResults(TextView &view, const QString &heading, const FindAllResults &results,
                            const QFont &font, QWidget *parent = nullptr);

private:
    void lstResults_Click();

    QPointer<TextView> m_view;
    ElidedLabel *m_labResults = nullptr; // the heading, cut to the window's width
    QListWidget *m_lstResults = nullptr;
    FindAllResults m_results;
};
