// Readable failures for texts compared as QString: GoogleTest prints them quoted, not as bytes.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
