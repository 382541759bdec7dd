# Beyond its own folder, this area uses:
test_uses(test_game_fly game_main)
