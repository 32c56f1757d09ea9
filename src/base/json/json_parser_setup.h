#pragma once

// How the JSON parser is built: every file that includes one of its headers includes this first, so that all of them
// build it alike.
//
// Its vector scanning reads whole aligned blocks of 16 bytes, which never cross a page but may reach past the end of a
// text. The readers give it texts that end within their own allocation, or streams that know their end; a text of
// another kind, parsed straight from a C string, would be a read past its end to the address sanitiser.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
