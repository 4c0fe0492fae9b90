# Writes what the build made of a module (the web engine's, the PDF forms') into the file beside
# it, which the program reads before it loads the module: "size=" its length in bytes and
# "sha256=" the SHA-256 of its bytes, one to a line. Run after every link of the module
# (cmake -DMODULE=<path> -P this file), so a module rebuilt on its own is recorded anew. Written to
# a temporary file and renamed, so a build stopped half-way leaves the old record or the new one,
# never a part of one.
file(SIZE "${MODULE}" size)
file(SHA256 "${MODULE}" digest)
file(WRITE "${MODULE}.record.new" "size=${size}\nsha256=${digest}\n")
file(RENAME "${MODULE}.record.new" "${MODULE}.record")
