#pragma once

#include <QTranslator>

// Czech for the texts of Qt's printer set-up that its own Czech translation lacks, so that the
// set-up speaks Czech throughout. Installed over Qt's translation, it answers only for those.
class QtTextsInCzech : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};
