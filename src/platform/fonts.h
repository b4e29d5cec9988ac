// The report fonts: Liberation Serif, Sans and Mono stand in for "Times New Roman", "Arial"
// and "Courier New" (same metrics), so texts measured in twips lay out as the layouts expect.
#pragma once

#include <QString>

namespace tw {

// Registers the substitutes (loading the font files when the font database lacks them).
// Safe to call more than once; returns true when all three families are available.
bool registerfonts();

// The family actually used for a requested name (the substitute, or the name itself).
QString fontfamilyfor(const QString& name);

}  // namespace tw
