UI/Outline
