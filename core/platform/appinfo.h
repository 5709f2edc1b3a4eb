#pragma once

#include <QString>

// The program's name, title and version as its messages show them.
namespace AppInfo {

// "Veldrake" for Murvane; Naverlin sets its own.
QString title();
void setTitle(const QString &title);
// The program's file name without extension: "Murvane". Names the settings areas.
QString exeName();
int versionMajor();
int versionMinor();
int versionRevision();
// "1.0.173"
QString versionText();

} // namespace AppInfo
