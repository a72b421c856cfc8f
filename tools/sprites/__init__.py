"""The game's sprites, drawn by tools/make_sprites.py, one module by what it draws."""
