/* The one compiled copy of stb_image and stb_image_write; everything else includes the headers.
   stb_image decodes only lossless formats a heightmap comes in: fewer decoders, less untrusted-input
   surface. JPEG is left out on purpose: the system's decoder writes out of bounds on crafted Huffman
   tables (found by fuzzing), and its compression noise makes bumpy terrain anyway. */
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
