#pragma once

#include <QString>

class QWidget;

// The checks a folder the operator picks goes through on the pages that store folders: a
// nearly full volume is reported, and a location that needs administrator rights must be
// confirmed. Each page hands in its own translated texts, "%1" standing for the folder.
struct FolderChoiceTexts
{
    QString strTitle;
    QString strLowSpace;
    QString strNeedsAdmin;
};

// True when the folder is accepted. A full volume only warns; a refused rights question refuses.
bool AcceptChosenFolder(QWidget* parent, const QString& folder, const FolderChoiceTexts& texts);
