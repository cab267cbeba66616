#include "platform/Check.h"

#include <exception>
#include <new>
#include <string_view>

namespace {

// Code points U+0400 to U+045F, the Cyrillic letters, in UTF-8.
bool HasCyrillicLetter(std::string_view utf8)
{
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        if ((lead == 0xD0 && next >= 0x80 && next <= 0xBF) || (lead == 0xD1 && next >= 0x80 && next <= 0x9F))
            return true;
    }
    return false;
}

} // namespace

std::string CurrentErrorText()
{
    try {
        throw;
    } catch (const EAssertionFailed& e) {
        return e.what();
    } catch (const ERefusal& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return OutOfMemoryText;
    } catch (const std::length_error&) {
        return TooMuchDataText;
    } catch (const std::exception& e) {
        // Someone else's text: shown only when it was written for a Russian reader.
        return HasCyrillicLetter(e.what()) ? e.what() : UnknownErrorText;
    } catch (...) {
        return UnknownErrorText;
    }
}
