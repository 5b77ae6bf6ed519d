#pragma once

namespace vexel {

// Decodes base64 into a new malloc'd buffer stored in out (freed by the caller) and answers the
// decoded length. Characters outside the alphabet are skipped and decoding stops at the first '='.
// On failure it logs "Base64Utils: error decoding" and answers 0 with out null.
int base64Decode(const unsigned char* input, unsigned int inputLength, unsigned char** out);

// The decoder proper, into a caller's buffer: outputLength holds the buffer's capacity on entry and
// the decoded length on return. Answers 0 on success, 1 on failure (an incomplete group before '='
// or a buffer too small).
int base64DecodeInto(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                     unsigned int* outputLength);

// Encodes into a new malloc'd, zero-terminated text stored in out (freed by the caller), padded
// with '=' and without line breaks; answers its length, or 0 with out null when allocation fails.
int base64Encode(const unsigned char* input, unsigned int inputLength, char** out);

} // namespace vexel
