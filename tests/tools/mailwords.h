// The things a teacher is told when the connection ends during the message, as the teacher reads
// them: it surely did not go, or nobody knows whether it went.
#pragma once

namespace twtest {

inline constexpr const char* notsentwords =
    "The connection to the mail server was closed before the server had the whole message, so the message was "
    "not sent. You can send it again.";
inline constexpr const char* maybesentwords =
    "The connection to the mail server was closed after the server took the whole message but before it "
    "confirmed it, so the message may or may not have been delivered. Ask the recipient whether it arrived "
    "before you send it again.";
// The server took the whole message and answered it with something that neither confirms nor
// refuses it (junk, mixed codes, a reply past the limits): nobody knows whether it went.
inline constexpr const char* noreplywords =
    "The mail server took the whole message but did not answer it as a mail server does: it neither "
    "confirmed nor refused it. The connection has been closed, so the message may or may not have been "
    "delivered. Ask the recipient whether it arrived before you send it again.";

}  // namespace twtest
