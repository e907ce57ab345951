#pragma once

#include <QString>

namespace dv {

// The bracket markup of comments and information texts as HTML. Every
// character that means something in HTML is escaped before any tag is
// converted, so a comment holding "<script>" shows that text, and tag values
// (colours, links, pictures) cannot leave the attribute they land in.
QString UbbToHtml(const QString& ubb);

} // namespace dv
