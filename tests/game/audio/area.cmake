# Beyond its own folder, this area uses:
test_uses(test_game_audio game_main)
