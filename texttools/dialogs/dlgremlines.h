#pragma once

#include "core/dialogs/base/dialogbase.h"

class QCheckBox;

// "Remove Lines": the two options of the blank-line tool: remove single blank lines, and
// reduce runs of blank lines to one. Remembered in "RemLines". Settings string:
// "Single=0, Multiple=1"; an empty string is applied too (both boxes unchecked), and
// getSettings reports no errors.
class dlgRemLines : public DialogBase {
    Q_OBJECT
public:
    static dlgRemLines &instance() { return single<dlgRemLines>(); }

    // Whether the last showing ended with Cancel (the dialog's cancel flag).
    bool Cancelled() const { return mflgCancel; }

    // What the blank-line tool reads.
    bool removeSingle() const;
    bool reduceMultiple() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;

    void settingsRemember() override;
    void settingsApply(const CParams &params, const Apply &apply) override;
    void settingsWrite(SettingsStringWriter &settings) const override;
    void settingsRestore() override;
    bool settingsApplyEmpty() const override { return true; }
    bool settingsReportErrors() const override { return false; }

private:
    friend class DialogBase;
    dlgRemLines();
    using DialogBase::mflgCancel;

    QCheckBox *chkSingle = nullptr;
    QCheckBox *chkMultiple = nullptr;
    bool m_rememberedSingle = false;
    bool m_rememberedMultiple = true;
};
