// Program texts as Java strings. The programs' bytes are mostly ASCII, sometimes UTF-8 and
// sometimes single-byte text from old files; the virtual machine's own conversion (modified
// UTF-8) is undefined for anything else. Valid UTF-8 sequences are decoded as such and every
// other byte is taken as Latin-1, so any byte string becomes a valid Java string.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace orva {

// The UTF-16 text of `bytes`: UTF-8 where it is valid, Latin-1 elsewhere.
std::u16string java_chars(std::string_view bytes);

// A new local reference to the Java string of the NUL-terminated `text`; nullptr when the
// machine cannot make it (its exception then pending).
jstring make_java_string(JNIEnv* env, const char* text);

}  // namespace orva
