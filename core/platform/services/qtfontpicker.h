#pragma once

#include "core/platform/services/fontpicker.h"

// The font picker of a running program: the modal QFontDialog.
class QtFontPicker : public FontPicker {
public:
    std::optional<QFont> pick(QWidget *parent, const QFont &initial, bool monospacedOnly) override;
};
